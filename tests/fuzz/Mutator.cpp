/*
 * Generates damaged inputs from seed files and feeds them to a target until one shows a fault.
 * ParseOptions and LoadCorpus prepare the settings and seeds, a Mutator keeps the seeds and
 * tokens, and Run asks it for one input per index. Each input depends only on the seed number, the
 * index, the corpus and the tokens, so a failing one can be made again without the ones before it.
 * Changing the order of random draws, the tokens or the corpus changes what a given index
 * produces.
 */
#include "Mutator.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

namespace fuzz {

namespace {
// A file that cannot be opened gives an empty string, which LoadCorpus leaves out. Binary mode
// keeps the bytes as they are.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The script examples of a README: every fenced block with a line that starts with "@".
std::vector<std::string> ScriptBlocks(const std::string& text) {
    std::vector<std::string> blocks;
    std::istringstream in(text);
    std::string line, block;
    bool inside = false;
    while (std::getline(in, line)) {
        // A fence both opens and closes, with or without a language after it. A block still open
        // at the end of the text is dropped.
        if (line.rfind("```", 0) == 0) {
            if (inside && (block.rfind('@', 0) == 0 || block.find("\n@") != std::string::npos))
                blocks.push_back(block);
            inside = !inside;
            block.clear();
        } else if (inside) {
            block += line + "\n";
        }
    }
    return blocks;
}

// 1 MiB; Make cuts its input back to this after each byte edit.
const size_t kMaxInput = 1 << 20;

using nlohmann::json;

// Every value of a document, parents before children, with the container holding each one.
void Collect(json& doc, std::vector<std::pair<json*, json*>>& out) {
    // An explicit stack instead of recursion, so a deeply nested document cannot exhaust the call
    // stack. The root is listed with a null parent. The pointers hold only until the document is
    // changed.
    std::vector<std::pair<json*, json*>> todo = {{&doc, nullptr}};
    while (!todo.empty()) {
        auto item = todo.back();
        todo.pop_back();
        out.push_back(item);
        if (item.first->is_structured())
            for (auto& child : *item.first)
                todo.push_back({&child, item.first});
    }
}

// Edits a parsed seed where a level author's mistakes would be: a value of another type or out of
// range, a member dropped, an element doubled, a name taken from elsewhere in the file.
template <class Pick> void MutateTree(json& doc, Pick pick, int edits) {
    static const json values[] = {1e300,
                                  3000000000.0,
                                  18446744073709551615ull,
                                  -1,
                                  0,
                                  2.5,
                                  "",
                                  "Canvas",
                                  "Ring",
                                  nullptr,
                                  true,
                                  json::array(),
                                  json::object(),
                                  json::array({1, 2}),
                                  json::object({{"resource", "Ring"}}),
                                  json::object({{"prefab", "Ring"}}),
                                  json::object({{"path", "Canvas/Missing"}})};
    for (int e = 0; e < edits; ++e) {
        // Collected again for each edit, because the previous one may have freed or moved the
        // values pointed to. The root is in the list, so it is not empty.
        std::vector<std::pair<json*, json*>> all;
        Collect(doc, all);
        auto [value, parent] = all[pick(all.size())];
        switch (pick(4)) {
        case 0:
            *value = values[pick(std::size(values))];
            break;
        case 1: // drop it from its container
            if (parent && parent->is_object()) {
                // Drops a random member of the container, not necessarily the chosen value. The
                // container holds at least that value, so the pick is in range.
                auto it = parent->begin();
                std::advance(it, pick(parent->size()));
                parent->erase(it);
            } else if (parent && parent->is_array() && !parent->empty())
                parent->erase(pick(parent->size()));
            break;
        case 2: // double an element
            // The copy goes to the end of the array. For the root or a member of an object nothing
            // happens, and the edit is spent.
            if (parent && parent->is_array()) parent->push_back(*value);
            break;
        default: { // a text of the same file in another place
            auto [other, unused] = all[pick(all.size())];
            (void)unused;
            // The text may lie inside the value it replaces; json's assignment takes its operand
            // by value, so it is copied before the old subtree is freed.
            if (other->is_string()) *value = *other;
            break;
        }
        }
    }
}
} // namespace

// An option counts only with a value after it; a trailing "--seed" is taken for a corpus file,
// like other words. A value that is not a number makes std::stoull or std::stol throw.
Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc)
            o.seed = std::stoull(argv[++i]);
        else if (a == "--runs" && i + 1 < argc)
            o.runs = std::stol(argv[++i]);
        else if (a == "--only" && i + 1 < argc)
            o.only = std::stol(argv[++i]);
        else
            o.corpusFiles.push_back(a);
    }
    return o;
}

std::vector<std::string> LoadCorpus(const std::vector<std::string>& files) {
    std::vector<std::string> corpus;
    for (auto& f : files) {
        std::string text = ReadFile(f);
        // A .md file gives one seed per script block, a different file is a seed as a whole.
        if (f.size() > 3 && f.substr(f.size() - 3) == ".md")
            for (auto& b : ScriptBlocks(text))
                corpus.push_back(b);
        else if (!text.empty())
            corpus.push_back(text);
    }
    return corpus;
}

Mutator::Mutator(std::vector<std::string> corpus, std::vector<std::string> tokens)
    : corpus_(std::move(corpus)), tokens_(std::move(tokens)) {
    // Added to the caller's tokens, so the list is never empty. The zero byte is built by length,
    // since a literal would end at it.
    tokens_.insert(tokens_.end(),
                   {"1e999", "-1e999", "1e39", "3000000000", "-2147483649", "18446744073709551616", "0.5",
                    "-0", "null", "true", "[]", "{}", "\"\"", "\"\\u0000\"", "\"\\ud800\"",
                    std::string(200, '['), std::string(200, '{'), "\xff\xfe", std::string(1, '\0')});
}

std::string Mutator::Make(uint64_t seed, long index) const {
    // A fresh generator for each index is what makes --only reproduce an input. The draws use
    // rng() % n because the sequence of mt19937_64 is fixed by the standard, while the results of
    // its distributions are not.
    std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ull + uint64_t(index));
    auto pick = [&](size_t n) { return n ? size_t(rng() % n) : 0; };
    // Needs a corpus with at least one seed: pick(0) returns 0, which would index an empty vector.
    // Run checks this before its first call.
    std::string s = corpus_[pick(corpus_.size())];
    if (pick(2) == 0) {
        // Parsing without exceptions gives a discarded value for seeds that are not JSON; these go
        // on to the byte edits, as does the other half of the draws.
        json doc = json::parse(s, nullptr, false);
        if (!doc.is_discarded()) {
            MutateTree(doc, pick, 1 + int(pick(3)));
            return doc.dump();
        }
    }
    int edits = 1 + int(pick(4));
    for (int e = 0; e < edits; ++e) {
        // May equal the size, so inserting at the very end is possible.
        size_t at = pick(s.size() + 1);
        switch (pick(7)) {
        case 0: // flip a bit
            if (!s.empty()) s[pick(s.size())] ^= char(1u << pick(8));
            break;
        case 1: { // put a character that means something to the parsers
            // The size less one keeps the literal's closing zero out of the choice.
            static const char marks[] = "{}[]\",:\\@#-.e0 \n\t";
            if (!s.empty()) s[pick(s.size())] = marks[pick(sizeof marks - 1)];
            break;
        }
        case 2: // delete a stretch
            s.erase(at, 1 + pick(64));
            break;
        case 3: { // copy a stretch elsewhere
            if (s.empty()) break;
            size_t from = pick(s.size()), n = 1 + pick(256);
            s.insert(pick(s.size() + 1), s.substr(from, n));
            break;
        }
        case 4: // a token
        // Two of the seven cases lead here, so a token is twice as likely as each other edit.
        case 5:
            s.insert(at, tokens_[pick(tokens_.size())]);
            break;
        default: { // splice in a stretch of another seed
            const std::string& other = corpus_[pick(corpus_.size())];
            size_t from = pick(other.size()), n = 1 + pick(512);
            s.replace(at, pick(64), other.substr(from, n));
            break;
        }
        }
        if (s.size() > kMaxInput) s.resize(kMaxInput);
    }
    return s;
}

// Returns 0 when no input showed a fault, 1 at the first fault and 2 without seeds. The target
// returns true for an accepted input and false for a refused one, and reports a fault by filling
// the string, whatever it returns.
int Run(const char* name, const Options& options, const Mutator& mutator, const Target& target) {
    if (mutator.empty()) {
        std::cerr << name << ": no seed inputs in the files given\n";
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    // --only 7 turns the range into 7 to 8, with the same index and so the same input as in a full
    // run.
    long first = options.only >= 0 ? options.only : 0;
    long last = options.only >= 0 ? options.only + 1 : options.runs;
    long refused = 0;
    for (long i = first; i < last; ++i) {
        std::string input = mutator.Make(options.seed, i);
        std::string fault;
        bool handled = false;
        try {
            handled = target(input, fault);
        } catch (const std::exception& e) {
            fault = std::string("uncaught exception: ") + e.what();
        }
        if (!fault.empty()) {
            // Saved in the working directory under the index; the message is cut to 500 characters
            // because it may quote the input.
            std::string file = std::string("fuzz-") + name + "-" + std::to_string(i) + ".txt";
            std::ofstream(file, std::ios::binary) << input;
            std::cerr << name << ": input " << i << " (seed " << options.seed << "): " << fault.substr(0, 500)
                      << "\n  saved as " << file << "; replay with --seed " << options.seed << " --only " << i
                      << "\n";
            return 1;
        }
        if (!handled) ++refused;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << name << ": " << (last - first) << " inputs (seed " << options.seed << "), " << refused
              << " refused with a clear error, " << (last - first - refused) << " accepted, no fault, "
              << seconds << " s\n";
    return 0;
}

} // namespace fuzz
