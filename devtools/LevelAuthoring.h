#pragma once
// The level-authoring operations of CreateLevel_ run on a scene file: the scene is built without
// starting it, the operation runs on the scene's CreateLevel_, and what it changed (ring points,
// marker cubes, removed bodies) is written back into the file. Everything else in the file stays
// as it was, in its own order and indent, so an edit is a small diff; on any error nothing is
// written.
#include <stdexcept>
#include <string>

namespace game {

enum class AuthoringOperation { CreateOldPoints, SetCheckPoints, RemoveRigidbody };

class AuthoringError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "create-old-points", "set-checkpoints", "remove-rigidbody"; throws AuthoringError otherwise.
AuthoringOperation ParseAuthoringOperation(const std::string& name);

// What each operation does, for the command's help.
const char* AuthoringOperationsHelp();

// Runs the operation on `file` (a scene file) and rewrites it. Returns a one-line summary.
// Throws AuthoringError (or the scene loader's error) naming the file and what is wrong.
std::string RunAuthoring(const std::string& file, AuthoringOperation operation);

} // namespace game
