// Mutated cross-promotion settings files through the strict reader: each is read into a graph or
// refused with the byte offset where it went wrong (never past the end); anything else is a fault.
#include "Mutator.h"
#include "game/services/crosspromo/orv/NrbfReader.h"

int main(int argc, char** argv) {
    fuzz::Options options = fuzz::ParseOptions(argc, argv);
    // Record kinds, lengths and counts that reach for too much, and the graph's own names.
    fuzz::Mutator mutator(fuzz::LoadCorpus(options.corpusFiles),
                          {std::string("\x09\x01\x00\x00\x00", 5), std::string("\x0d\xff", 2),
                           std::string("\x0e\xff\xff\xff\x7f", 5), std::string("\xff\xff\xff\xff\x0f", 5),
                           std::string("\x07\x16\x00\x00\x00\x00\x01\x00\x00\x00", 10),
                           std::string("\x0b", 1), std::string("\x05\x01\x00\x00\x00", 5),
                           std::string("\x01\xe7\xff\xff\xff", 5), "ORV_Sorel.AppData_Struct",
                           "System.Collections.Generic.List`1[[System.String, mscorlib]]", "_items",
                           "\xc3\x28"});
    return fuzz::Run("settings-file", options, mutator, [](const std::string& input, std::string& fault) {
        std::vector<uint8_t> bytes(input.begin(), input.end());
        try {
            ORV_Sorel::ReadNrbf(bytes);
            return true;
        } catch (const ORV_Sorel::NrbfError& e) {
            if (e.offset() > bytes.size()) fault = std::string("an offset past the end: ") + e.what();
            return false;
        }
    });
}
