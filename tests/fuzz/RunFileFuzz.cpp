// Mutated run files through the reader: each is read into a run within the bounds or refused with a
// message; a run read back writes and reads again the same. Half the inputs get their checksum
// made right again, so that the mutations reach the header, the events and the samples.
#include "Mutator.h"
#include "game/replay/RunFile.h"

#include <zlib.h>

#include <cmath>

namespace {

game::RunRecording Seed(int wheels, int samples, bool events) {
    game::RunRecording run;
    run.header = {"Level 3", 3,  "Car Buggy", 1, "0.9", game::RunMode::Career, game::RunOutcome::Lost,
                  1.5f,      25, wheels};
    for (int k = 0; k < samples; ++k) {
        game::RunSample s;
        s.position = {float(k) * 0.7f, 0.3f + float(k % 5) * 0.1f, -100.0f + float(k)};
        s.rotation = engine::Quat::Euler(float(k) * 7, float(k) * 13, float(-k) * 3);
        for (int w = 0; w < wheels; ++w)
            s.wheels.push_back({float(k) * 40, float(w) * 3});
        s.boost = k % 3 == 0;
        s.brake = k % 4 == 1;
        run.samples.push_back(s);
    }
    if (events)
        run.events = {{0.02f, game::RunEventKind::Ring, 0},
                      {0.5f, game::RunEventKind::Crash, 0},
                      {1.0f, game::RunEventKind::Lost, 0}};
    return run;
}

std::string Resealed(std::string bytes) {
    if (bytes.size() < 4) return bytes;
    bytes.resize(bytes.size() - 4);
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
    for (int i = 0; i < 4; ++i)
        bytes.push_back(char(crc >> (8 * i)));
    return bytes;
}

bool Sound(const game::RunRecording& run, std::string& fault) {
    if (run.samples.size() > game::kMaxRunSamples || run.events.size() > game::kMaxRunEvents)
        fault = "more than the bounds";
    for (const auto& s : run.samples) {
        const auto& q = s.rotation;
        if (!std::isfinite(q.x + q.y + q.z + q.w) ||
            std::fabs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1) > 1e-3f)
            fault = "a rotation that is not a unit quaternion";
        if (int(s.wheels.size()) != run.header.wheelCount) fault = "a sample with another number of wheels";
    }
    return fault.empty();
}

} // namespace

int main(int argc, char** argv) {
    fuzz::Options options = fuzz::ParseOptions(argc, argv);
    std::vector<std::string> corpus = fuzz::LoadCorpus(options.corpusFiles);
    for (const auto& run : {Seed(4, 40, true), Seed(0, 3, false), Seed(8, 12, true), Seed(2, 0, false)})
        corpus.push_back(game::EncodeRun(run));
    // Counts and lengths that reach for too much, other versions, the magic.
    fuzz::Mutator mutator(std::move(corpus), {std::string("\xff\xff\xff\xff\x0f", 5),
                                              std::string("\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 10),
                                              std::string("\x80\x80\x80\x80", 4), std::string("\x02\x00", 2),
                                              std::string("\x00", 1), std::string("\x78", 1), "SRUN"});
    return fuzz::Run("run-file", options, mutator, [](const std::string& raw, std::string& fault) {
        // Which half an input falls in follows from its bytes, so that --only K replays it.
        const std::string input = raw.size() % 2 ? Resealed(raw) : raw;
        game::RunDecode read = game::DecodeRun(input, raw.size() % 3 ? 0 : 3);
        if (!read) {
            if (read.error.empty()) fault = "refused without a message";
            return false;
        }
        if (!Sound(read.run, fault)) return true;
        game::RunDecode again = game::DecodeRun(game::EncodeRun(read.run));
        if (!again || again.run.samples.size() != read.run.samples.size() ||
            again.run.events.size() != read.run.events.size())
            fault = "a run read back does not write and read again: " + again.error;
        return fault.empty();
    });
}
