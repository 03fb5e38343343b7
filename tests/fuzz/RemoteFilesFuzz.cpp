// Mutated remote promotion files (remote settings, creative group, app list) through their
// readers: each is read into its record or refused with a RemoteFileError; anything else (another
// exception, a crash, a sanitizer report) is a fault.
#include "Mutator.h"
#include "game/services/crosspromo/orv/RemoteFiles.h"

int main(int argc, char** argv) {
    fuzz::Options options = fuzz::ParseOptions(argc, argv);
    // Deep nesting, nulls and wrong kinds where texts and lists belong, broken escapes and UTF-8.
    fuzz::Mutator mutator(fuzz::LoadCorpus(options.corpusFiles),
                          {std::string(300, '['), "null", "[1, {}]", "{\"gameList\": {}}", "\"\\ud800\"",
                           "\"\\u0000\"", "1e999", "\xc3\x28", "\"imageUrls\": null", "\"appNames_GP\": 7"});
    return fuzz::Run("remote-files", options, mutator, [](const std::string& input, std::string& fault) {
        int refused = 0;
        try {
            ORV_Sorel::ParseRemoteSettings(input);
        } catch (const ORV_Sorel::RemoteFileError&) {
            ++refused;
        }
        try {
            ORV_Sorel::ParseCreativeGroup(input);
        } catch (const ORV_Sorel::RemoteFileError&) {
            ++refused;
        }
        try {
            ORV_Sorel::AppsList list = ORV_Sorel::ParseAppsList(input);
            for (auto& app : list.gameList)
                for (auto& url : app.imageUrls)
                    ORV_Sorel::ResolveAddress(url, "https://promo.example.com/wp-content/AppsList.txt");
        } catch (const ORV_Sorel::RemoteFileError&) {
            ++refused;
        }
        (void)fault; // other exceptions reach the runner, which reports them as faults
        return refused < 3;
    });
}
