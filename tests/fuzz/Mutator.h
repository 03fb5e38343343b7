#pragma once
// A small random-mutation fuzzer for GCC builds: inputs are seeds from a corpus with a few random
// edits (bit flips, deletions, copies, splices, tokens that break parsers), made from a fixed seed
// so that input K of a run is always the same text and a failure can be replayed by its number.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuzz {

struct Options {
    uint64_t seed = 1;
    long runs = 1000;
    long only = -1; // replay this one input
    std::vector<std::string> corpusFiles;
};

// --seed S --runs N [--only K] FILE...; a README's ``` blocks of "@" lines each become one seed.
Options ParseOptions(int argc, char** argv);
std::vector<std::string> LoadCorpus(const std::vector<std::string>& files);

class Mutator {
public:
    Mutator(std::vector<std::string> corpus, std::vector<std::string> tokens);
    // Input `index` of the run with `seed`.
    std::string Make(uint64_t seed, long index) const;
    bool empty() const { return corpus_.empty(); }

private:
    std::vector<std::string> corpus_, tokens_;
};

// The outcome of one input: true when it was handled (loaded or refused with a proper error).
using Target = std::function<bool(const std::string& input, std::string& fault)>;

// Runs every input; on a fault writes the input to fuzz-<name>-<index>.txt and returns 1 (2 when
// there are no seeds).
int Run(const char* name, const Options& options, const Mutator& mutator, const Target& target);

} // namespace fuzz
