// Mutated glTF models through the model loader: each is read or refused with an error naming the
// file; an exception, a crash or a sanitizer report is a fault.
#include "Mutator.h"
#include "engine/render/Model.h"

int main(int argc, char** argv) {
    fuzz::Options options = fuzz::ParseOptions(argc, argv);
    // Counts, offsets and indices that reach too far, loops in the hierarchy, uris that leave the folder.
    fuzz::Mutator mutator(fuzz::LoadCorpus(options.corpusFiles),
                          {"\"count\":4294967295", "\"byteOffset\":4294967290", "\"byteLength\":99999999",
                           "\"children\":[0]", "\"mesh\":99", "\"indices\":0", "\"byteStride\":252",
                           "\"uri\":\"../../x.bin\"", "\"uri\":\"/etc/passwd\"", "\"bufferView\":-2",
                           "\"sparse\":{\"count\":1}", std::string("\xff\xff\xff\x7f", 4), "[[[[[[[[",
                           "glTF"});
    return fuzz::Run("model-loader", options, mutator, [](const std::string& input, std::string& fault) {
        std::string error;
        if (engine::Model::Parse({input.begin(), input.end()}, "fuzz.glb", &error)) return true;
        if (error.rfind("fuzz.glb: ", 0) != 0) fault = "an error not naming the file: " + error;
        return false;
    });
}
