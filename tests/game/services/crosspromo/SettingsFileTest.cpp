// The settings file: the formatter's own files read to their graphs, our writer's output reads back,
// and damaged or hostile files are rejected with the offset where they went wrong.
#include "game/services/crosspromo/orv/NrbfReader.h"
#include "game/services/crosspromo/orv/NrbfWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <random>

using namespace ORV_Sorel;

namespace {

std::string Fixture(const std::string& name) {
    return std::string(STUNT_TEST_FIXTURES) + "/promo-settings/" + name;
}

// A file that cannot be opened gives no bytes and no error, so a missing fixture shows up later,
// as a rejected read or a failed Find.
std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Text(const nlohmann::json& j) {
    // Asking a JSON null for a string throws, so null is turned into the empty text first.
    return j.is_null() ? "" : j.get<std::string>();
}
std::vector<std::string> Texts(const nlohmann::json& j) {
    std::vector<std::string> out;
    if (!j.is_null())
        for (auto& s : j)
            out.push_back(Text(s));
    return out;
}

// The expected graph as the fixture's README describes it: null texts read as "", null lists as [].
ORV_Data Expected(const std::string& name) {
    std::ifstream in(Fixture(name + ".expected.json"));
    // The parsed value is not const, so indexing an object by an absent key adds a null instead of
    // failing. A member left out of the expected file therefore reads like a null one, as an empty
    // text or list.
    auto j = nlohmann::json::parse(in);
    ORV_Data d;
    // Names and members share one index, so the value under name i goes into member i.
    for (int i = 0; i < RemoteSettings_ORV::kMemberCount; ++i)
        *d.remoteSettings_ORV.Members(i) = Text(j["remoteSettings_ORV"][RemoteSettings_ORV::kMemberNames[i]]);
    for (auto& a : j["appsList"]["gameList"])
        d.appsList.gameList.push_back(
            {Text(a["name"]), Text(a["playStoreLink"]), Text(a["appStoreLink"]), Texts(a["imageUrls"])});
    d.creativeGroup.appNames_GP = Texts(j["creativeGroup"]["appNames_GP"]);
    d.creativeGroup.appNames_IOS = Texts(j["creativeGroup"]["appNames_IOS"]);
    return d;
}

// Doubles as the check that a file is refused: an accepted file fails the test here, and the 0
// returned then is only a filler. Callers that need no more than the refusal drop the result.
// Exceptions other than NrbfError are not caught and fail the test.
std::size_t RejectionOffset(const std::vector<uint8_t>& bytes) {
    try {
        ReadNrbf(bytes);
    } catch (const NrbfError& e) {
        return e.offset();
    }
    ADD_FAILURE() << "the file was accepted";
    return 0;
}

void PutInt32(std::vector<uint8_t>& b, std::size_t at, int32_t v) {
    // The low byte goes first, so 999 is stored as e7 03 00 00. Going through uint32_t makes a
    // negative value shift as its bit pattern, with -1 giving four ff bytes. The caller makes sure
    // that four bytes are there.
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}

// A text that is not found fails the test but does not stop it, and the result is then the size of
// the buffer.
std::size_t Find(const std::vector<uint8_t>& b, const std::string& s, std::size_t from = 0) {
    auto it = std::search(b.begin() + std::ptrdiff_t(from), b.end(), s.begin(), s.end());
    EXPECT_NE(it, b.end()) << s;
    return std::size_t(it - b.begin());
}

} // namespace

TEST(SettingsFile, TheFormattersFilesReadToTheirGraphs) {
    for (std::string name : {"empty", "typical", "edge"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadNrbf(Bytes(Fixture(name + ".orv"))), Expected(name));
    }
}

TEST(SettingsFile, WhatWeWriteReadsBackToTheSameGraph) {
    for (std::string name : {"empty", "typical", "edge"}) {
        SCOPED_TRACE(name);
        ORV_Data graph = Expected(name);
        // Graphs are compared, not bytes; how closely the bytes follow the formatter's is checked
        // in OurRecordsStartLikeTheFormatters.
        EXPECT_EQ(ReadNrbf(WriteNrbf(graph)), graph);
    }
}

// The same classes written from another library: the game's build on its first platform, or the
// server's tools. The graph is taken by its class and member names, whatever the library is named.
TEST(SettingsFile, GraphsWrittenFromOtherLibrariesReadToTheSameGraph) {
    for (std::string library :
         {"Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", "Assembly-CSharp",
          "PromoTools", "PromoTools, Version=2.1.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef",
          "Promo Tools"}) {
        SCOPED_TRACE(library);
        ORV_Data graph = Expected("typical");
        auto bytes = WriteNrbf(graph, library);
        // These two calls serve as checks: the name must really stand in the bytes, alone and
        // inside the list's type name. If the writer ignored the argument, the read below would
        // succeed without testing anything.
        Find(bytes, library);
        Find(bytes, "List`1[[ORV_Sorel.AppData_Struct, " + library + "]]");
        EXPECT_EQ(ReadNrbf(bytes), graph);
    }
}

// Only the library's name is free: the classes, members and the other lists' names stay checked.
TEST(SettingsFile, AnotherLibrarysFileIsCheckedAsStrictlyAsOurs) {
    const auto good = WriteNrbf(Expected("typical"), "PromoTools");
    // Each replacement is as long as the text it covers, so the length prefixes stay right and the
    // refusal has to come from the name itself.
    struct Case {
        std::string from, to;
    } cases[] = {{"ORV_Sorel.ORV_Data", "ORV_Sorel.ORV_Dat_"},
                 {"ORV_Sorel.AppsList", "Other_Lib.AppsList"},
                 {"List`1[[ORV_Sorel.AppData_Struct", "List`1[[ORV_Sorel.AppData_Strucq"},
                 {"System.String, mscorlib", "System.String, PromoToo"},
                 {"playStoreLink", "playStoreLinc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        auto bad = good;
        std::size_t at = Find(bad, c.from);
        std::copy(c.to.begin(), c.to.end(), bad.begin() + std::ptrdiff_t(at));
        RejectionOffset(bad);
    }
    // A space inside the name was accepted above, but one in front is refused. Square brackets
    // would mix with those that enclose the type argument in the list's name.
    for (std::string library : {"", " PromoTools", "Promo[Tools]"}) {
        SCOPED_TRACE(library);
        // The bytes are written before RejectionOffset is entered, so the writer has to take these
        // names without an exception and the reader has to refuse them.
        RejectionOffset(WriteNrbf(Expected("typical"), library));
    }
}

TEST(SettingsFile, OurRecordsStartLikeTheFormatters) {
    // Header, library, the root class and the remote settings' class metadata, byte for byte.
    auto theirs = Bytes(Fixture("typical.orv"));
    auto ours = WriteNrbf(Expected("typical"));
    std::size_t firstValue = Find(theirs, "\x06\x06\x00\x00\x00", 0);
    // Keeps the range taken from our bytes below inside the buffer.
    ASSERT_GT(ours.size(), firstValue);
    EXPECT_EQ(std::vector<uint8_t>(ours.begin(), ours.begin() + std::ptrdiff_t(firstValue)),
              std::vector<uint8_t>(theirs.begin(), theirs.begin() + std::ptrdiff_t(firstValue)));
    // The list and app-entry metadata the formatter wrote appear in ours unchanged.
    for (std::string type :
         {"System.Collections.Generic.List`1[[ORV_Sorel.AppData_Struct", "ORV_Sorel.AppData_Struct\x04"}) {
        // The byte 4 after the app entry's name is the start of its member count, for two links, a
        // name and the pictures. It picks the class's own record rather than the same name inside
        // the list's type.
        std::size_t at = Find(theirs, type);
        std::vector<uint8_t> block(theirs.begin() + std::ptrdiff_t(at),
                                   theirs.begin() + std::ptrdiff_t(at) + 120);
        // The block is searched for anywhere in our bytes, so its position may differ between the
        // two files while its 120 bytes may not.
        EXPECT_NE(std::search(ours.begin(), ours.end(), block.begin(), block.end()), ours.end()) << type;
    }
}

TEST(SettingsFile, DamagedFilesAreRejectedWithTheirOffset) {
    const auto good = Bytes(Fixture("typical.orv"));
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    std::size_t library = Find(good, "ORV_Sorel, Version");
    std::size_t firstString = Find(good, "5000001") - 5;
    // The explicit length keeps the zero bytes, where a plain C string would end at the first. The
    // array's count follows the kind byte and the four bytes of the id, which is why the cases
    // below change it at offset 5.
    std::size_t stringArray = Find(good, std::string("\x11\x17\x00\x00\x00", 5));
    // Steps back over the kind byte, the four bytes of the id and the one-byte length. The case
    // that changes root + 6 + 10 thus hits the first letter after "ORV_Sorel.".
    std::size_t root = Find(good, "ORV_Sorel.ORV_Data") - 6;
    std::vector<Case> cases = {
        {"empty", [](auto& b) { b.clear(); }},
        {"not a stream", [](auto& b) { b[0] = 0x42; }},
        {"wrong version", [](auto& b) { PutInt32(b, 9, 2); }},
        {"text length past the end",
         [&](auto& b) {
             b[firstString + 5] = 0x7f;
             b.resize(firstString + 20);
         }},
        {"text length prefix of six bytes",
         [&](auto& b) {
             for (int i = 0; i < 5; ++i)
                 b[firstString + 5 + std::size_t(i)] = 0xff;
         }},
        {"array count larger than the file", [&](auto& b) { PutInt32(b, stringArray + 5, 0x7fffffff); }},
        {"negative array count", [&](auto& b) { PutInt32(b, stringArray + 5, -1); }},
        {"unknown record kind", [&](auto& b) { b[firstString] = 0x15; }},
        {"a primitive-array record", [&](auto& b) { b[stringArray] = 0x0f; }},
        {"wrong class name", [&](auto& b) { b[root + 6 + 10] = 'X'; }},
        {"another assembly's list",
         [&](auto& b) {
             // Only the case of one letter changes and the length stays the same, so the name has
             // to be compared exactly.
             std::size_t at = Find(b, "mscorlib");
             b[at] = 'M';
         }},
        {"reference to a missing object",
         [&](auto& b) { PutInt32(b, Find(b, std::string("\x09\x03\x00\x00\x00", 5)) + 1, 999); }},
        {"a text where a list belongs",
         [&](auto& b) { PutInt32(b, Find(b, std::string("\x09\x14\x00\x00\x00", 5)) + 1, 6); }},
        {"object defined twice", [&](auto& b) { PutInt32(b, firstString + 1, 7); }},
        {"undefined library", [&](auto& b) { PutInt32(b, library - 4, 9); }},
        {"no end record", [](auto& b) { b.pop_back(); }},
        {"bytes after the end", [](auto& b) { b.push_back(0); }},
        {"list size over its array",
         [&](auto& b) {
             // The list's size follows the five bytes of the reference to its array, so the array
             // stays as it is and only the size grows past it.
             std::size_t list = Find(b, std::string("\x09\x17\x00\x00\x00", 5));
             PutInt32(b, list + 5, 9);
         }},
        {"nulls past the array's end",
         [&](auto& b) {
             // The second byte of this record counts a run of nulls, so a run of 3 becomes one of
             // 255.
             std::size_t pad = Find(b, std::string("\x0d\x03", 2));
             b[pad + 1] = 0xff;
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case damages its own copy, so the offsets found in the good file hold for each of
        // them.
        auto bytes = good;
        c.damage(bytes);
        RejectionOffset(bytes);
    }
}

TEST(SettingsFile, TruncatedAtAnyOffsetIsRejectedAtOrBeforeTheCut) {
    const auto good = Bytes(Fixture("edge.orv"));
    // Runs from no bytes at all to one byte short of the whole file. An offset beyond the cut
    // would point at data the reader was not given.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + std::ptrdiff_t(cut));
        EXPECT_LE(RejectionOffset(bytes), cut) << "cut at " << cut;
    }
}

TEST(SettingsFile, DeepNestingAndHugeSharingAreRejected) {
    // An app array item that is itself an array record, and a list shared by many app entries
    // that would unfold into far more texts than the file holds.
    ORV_Data graph;
    graph.appsList.gameList.resize(2, AppData_Struct{"a", "b", "c", {"x"}});
    auto nested = WriteNrbf(graph);
    std::size_t item = Find(nested, "ORV_Sorel.AppData_Struct\x04") - 5;
    nested[item] = 0x07;
    RejectionOffset(nested);

    // Every entry's picture list pointed at the first entry's list of 3000 texts.
    ORV_Data wide;
    // Once linked, 3000 entries with 3000 pictures each would unfold into 9000000 texts, while the
    // file holds only 12000: three for each entry and the one shared list.
    wide.appsList.gameList.resize(3000, AppData_Struct{"a", "b", "c", {}});
    wide.appsList.gameList[0].imageUrls.assign(3000, "x");
    auto bytes = WriteNrbf(wide);
    // The end of an entry's last text, with length 1 and the letter c, followed by the kind byte
    // of the reference to its picture list. The literals are split because c is a hex digit and
    // would be read as part of \x01.
    const std::string link = std::string("\x01"
                                         "c"
                                         "\x09",
                                         3);
    std::size_t at = Find(bytes, link);
    // The id of the first entry's list, put together low byte first from the four bytes after the
    // three of the link.
    int32_t shared = int32_t(bytes[at + 3] | bytes[at + 4] << 8 | bytes[at + 5] << 16 | bytes[at + 6] << 24);
    int patched = 0;
    // Starts after the first entry, which keeps its own list. The search gives the end of the
    // buffer when no link is left, and that ends the loop.
    for (at = Find(bytes, link, at + 1); at < bytes.size();
         at = std::size_t(
             std::search(bytes.begin() + std::ptrdiff_t(at) + 1, bytes.end(), link.begin(), link.end()) -
             bytes.begin())) {
        PutInt32(bytes, at + 3, shared);
        ++patched;
    }
    // All entries but the first. A smaller number would mean that the pattern missed some and that
    // the file shares less than intended.
    EXPECT_EQ(patched, 2999);
    RejectionOffset(bytes);
}

// Random damage to the formatter's files: every input is read or rejected, never more.
TEST(SettingsFile, RandomMutationsAreReadOrRejected) {
    // The generator's sequence is fixed by the standard and is used without distributions, so the
    // same damage comes back on each run and a failure can be repeated.
    std::mt19937 rng(13);
    int rejected = 0;
    const int runs = 20000;
    for (std::string name : {"empty", "typical", "edge"}) {
        const auto good = Bytes(Fixture(name + ".orv"));
        for (int run = 0; run < runs / 3; ++run) {
            auto bytes = good;
            int edits = 1 + int(rng() % 4);
            for (int e = 0; e < edits; ++e) {
                std::size_t at = rng() % bytes.size();
                switch (rng() % 4) {
                case 0:
                    bytes[at] = uint8_t(rng());
                    break;
                case 1:
                    bytes[at] ^= uint8_t(1u << (rng() % 8));
                    break;
                case 2:
                    // Moves all later bytes forward by one, so lengths and ids after this point
                    // are read from the wrong places.
                    bytes.erase(bytes.begin() + std::ptrdiff_t(at));
                    break;
                default:
                    // Moved back where needed so that four bytes fit: in a buffer of 100 bytes, a
                    // position of 98 becomes 96.
                    PutInt32(bytes, std::min(at, bytes.size() - 4), int32_t(rng()));
                    break;
                }
                // Stops before erasures make the buffer so short that the subtraction of 4 above,
                // or the remainder by its size, would go wrong.
                if (bytes.size() < 8) break;
            }
            try {
                // Being accepted is fine, as a changed letter inside a text still leaves a valid
                // file. An exception of another type is not caught and fails the test.
                ReadNrbf(bytes);
            } catch (const NrbfError& e) {
                EXPECT_LE(e.offset(), bytes.size());
                ++rejected;
            }
        }
    }
    // Guards against a reader that lets nearly everything through: of the 19998 damaged files,
    // 6666 from each fixture, more than 10000 must be refused.
    EXPECT_GT(rejected, runs / 2);
}
