#pragma once
// State of one file load: where we are (for error messages), how paths and resources resolve,
// and the reference fix-ups that run once every object of the file exists.
#include "engine/core/SceneLoading.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Object;
class Scene;

// "file: <file>: object <path>: field <field>: <what>"
class LoadError : public SceneLoadError {
public:
    LoadError(std::string file, std::string objectPath, std::string field, std::string what);
    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    const std::string& field() const { return field_; }
    const std::string& what_text() const { return what_; }

private:
    std::string file_, objectPath_, field_, what_;
};

class LoadContext {
public:
    LoadContext(std::string file, std::vector<Object*>* roots) : file_(std::move(file)), roots_(roots) {}

    const std::string& file() const { return file_; }
    // Where the reader is, for error messages.
    std::string objectPath;
    std::vector<std::string> fieldPath;
    std::string FieldName() const;
    [[noreturn]] void Fail(const std::string& what) const;

    // Object by path from the file's roots ("Canvas/HUD/Timer"); null when absent.
    Object* ResolvePath(std::string_view path) const;
    // Runs after all objects of the file exist; keeps the error location of the moment it was deferred.
    void Defer(std::function<void()> fixup);
    void RunDeferred();

private:
    std::string file_;
    std::vector<Object*>* roots_;
    struct Fixup {
        std::function<void()> run;
        std::string objectPath;
        std::vector<std::string> fieldPath;
    };
    std::vector<Fixup> deferred_;
};

// Writing references back as paths (scene files saved by the authoring tools).
class SaveContext {
public:
    std::string PathOf(const Object* o) const; // "" for none
};

} // namespace engine
