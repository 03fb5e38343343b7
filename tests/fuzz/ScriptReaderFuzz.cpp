// Mutated scripts through the script reader: each is read or refused with a script error naming
// its line; anything else is a fault.
#include "Mutator.h"
#include "devtools/ScriptRunner.h"

// Feeds mutated scripts to ScriptRunner::FromText and checks both outcomes, returning true for a
// script that was read and false for one refused with a ScriptError.
int main(int argc, char** argv) {
    fuzz::Options options = fuzz::ParseOptions(argc, argv);
    fuzz::Mutator mutator(fuzz::LoadCorpus(options.corpusFiles),
                          {"@0 ", "@12 ", "@2.5s ", "@-1 ", "@99999999999 ", "@1e999s ", "try ", "\n", "# ",
                           "\"", "\\\"", "click ", "call Canvas Type.Op ", "set Canvas Probe.count ",
                           "expect field A T.f ", "expect pref Coins int ", "print pref Gems text",
                           "key down ", "quit"});
    return fuzz::Run("script-reader", options, mutator, [](const std::string& input, std::string& fault) {
        try {
            auto script = app::ScriptRunner::FromText(input, "fuzz");
            // A line may be timed by frame or by seconds, so it counts as untimed only when both
            // are negative.
            for (auto& line : script.lines())
                if (line.words.empty() || (line.frame < 0 && line.seconds < 0))
                    fault = "a line without a time or command";
            return true;
        } catch (const app::ScriptError& e) {
            // rfind from position 0 is a prefix test: the message has to begin with the name given
            // to FromText.
            if (std::string(e.what()).rfind("fuzz:", 0) != 0)
                fault = std::string("error without its line: ") + e.what();
            return false;
        }
    });
}
