// The game's assets read the same from the checkout's folder and from the packed archive the
// installed game and a phone read; a damaged archive or a missing asset says what and where.
#include "engine/data/ArchiveAssets.h"
#include "engine/data/Assets.h"
#include "engine/data/FolderAssets.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>

using namespace engine;

namespace {

void Put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Appends the low `bytes` bytes of v, lowest first, as zip fields are stored: 0x04034b50 in 4
// bytes comes out as 50 4b 03 04.
void Le(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += char((v >> (8 * i)) & 0xff);
}

// A small zip archive of stored (not deflated) entries, as an app package may hold its assets.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& files) {
    // The body collects a local header, name and data per file, while the directory collects a
    // matching record per file. The result is body, directory and end record in that order, which
    // the offsets written below rely on.
    std::string body, directory;
    for (auto& [name, data] : files) {
        uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()));
        // Taken before anything of this entry is appended, so it points at the entry's own local
        // header, which the directory record repeats.
        uint32_t offset = uint32_t(body.size());
        // The local header is 30 bytes before the name. Its method field is 0 for stored, so the
        // packed and unpacked sizes written below are the same number.
        Le(body, 0x04034b50, 4), Le(body, 20, 2), Le(body, 0, 2), Le(body, 0, 2), Le(body, 0, 4);
        Le(body, crc, 4), Le(body, uint32_t(data.size()), 4), Le(body, uint32_t(data.size()), 4);
        Le(body, uint32_t(name.size()), 2), Le(body, 0, 2);
        body += name + data;
        // The fixed part of a directory record is 46 bytes. It must repeat the checksum, sizes and
        // name length of the local header, and it ends with that header's offset.
        Le(directory, 0x02014b50, 4), Le(directory, 20, 2), Le(directory, 20, 2), Le(directory, 0, 2);
        Le(directory, 0, 2), Le(directory, 0, 4), Le(directory, crc, 4);
        Le(directory, uint32_t(data.size()), 4), Le(directory, uint32_t(data.size()), 4);
        Le(directory, uint32_t(name.size()), 2), Le(directory, 0, 2), Le(directory, 0, 2);
        Le(directory, 0, 2), Le(directory, 0, 2), Le(directory, 0, 4), Le(directory, offset, 4);
        directory += name;
    }
    std::string end;
    // The end record is 22 bytes, as there is no archive comment. It gives the entry count twice,
    // then the directory's size and its offset, which equals the body's length because the
    // directory follows directly.
    Le(end, 0x06054b50, 4), Le(end, 0, 4), Le(end, uint32_t(files.size()), 2),
        Le(end, uint32_t(files.size()), 2);
    Le(end, uint32_t(directory.size()), 4), Le(end, uint32_t(body.size()), 4), Le(end, 0, 2);
    return body + directory + end;
}

// Tells which files of the asset folder belong in the archive: scripts ending in .py, names ending
// in README.md and anything with __pycache__ in its path stay out.
bool Shipped(const std::string& name) {
    auto ends = [&](std::string_view e) {
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    return !ends(".py") && !ends("README.md") && name.find("__pycache__") == std::string::npos;
}

TEST(AssetSource, EveryShippedAssetReadsTheSameFromThePackedArchiveAsFromItsFolder) {
    ArchiveAssets archive(STUNT_PACKED_ASSETS);
    FolderAssets folder(STUNT_ASSETS), additions(STUNT_ASSET_ADDITIONS);
    std::vector<std::string> expected;
    for (auto& name : folder.List())
        if (Shipped(name)) expected.push_back(name);
    for (auto& name : additions.List())
        expected.push_back(name);
    // Names from two folders were joined one after the other, and the comparison below is by
    // position, so both the names and the order of archive.List() must match.
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(archive.List(), expected) << "the archive holds the shipped assets and the build's additions";
    for (auto& name : expected) {
        FileRead packed = archive.Read(name, kMaxAssetFileBytes);
        ASSERT_TRUE(packed.ok()) << packed.error;
        // A name the main folder lacks can only have come from the additions, as `expected` was
        // built from these two lists.
        FileRead loose = (folder.Contains(name) ? folder : additions).Read(name, kMaxAssetFileBytes);
        ASSERT_TRUE(loose.ok()) << loose.error;
        EXPECT_TRUE(packed.bytes == loose.bytes) << name << " differs in the archive";
    }
    for (const char* font :
         {"fonts/BebasNeue-Regular.otf", "fonts/Inter-Regular.otf", "fonts/Inter-SemiBold.otf",
          "fonts/DejaVuSans.ttf", "fonts/licences/fonts-bebas-neue.txt", "fonts/licences/fonts-inter.txt",
          "fonts/licences/fonts-dejavu-core.txt"})
        EXPECT_TRUE(archive.Contains(font)) << font;
}

TEST(AssetSource, StoredEntriesReadAndAMissingOrLargeAssetSaysWhatAndWhere) {
    TempFolder dir;
    std::string zip = (dir / "stored.zip").string();
    // The entry whose name ends in a slash stands for a folder, so it must not turn up in the
    // list, while the file of zero bytes must.
    Put(zip, StoredZip({{"a/one.txt", "first"}, {"empty", ""}, {"folder/", ""}}));
    ArchiveAssets archive(zip);
    EXPECT_EQ(archive.List(), (std::vector<std::string>{"a/one.txt", "empty"})) << "folders are not assets";
    // The limit is inclusive: 5 bytes fit a limit of 5 and fail one of 4. The name "one.txt" must
    // not find "a/one.txt", since names are matched whole.
    struct Case {
        std::string name;
        std::size_t limit;
        FileReadStatus status;
        std::string bytesOrError;
    } cases[] = {
        {"a/one.txt", 5, FileReadStatus::Ok, "first"},
        {"empty", 0, FileReadStatus::Ok, ""},
        {"a/one.txt", 4, FileReadStatus::TooLarge, zip + "/a/one.txt: the file is larger than 4 bytes"},
        {"a/two.txt", 10, FileReadStatus::Missing, zip + "/a/two.txt: not in the assets archive " + zip},
        {"one.txt", 10, FileReadStatus::Missing, zip + "/one.txt: not in the assets archive " + zip},
    };
    for (auto& c : cases) {
        FileRead r = archive.Read(c.name, c.limit);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.ok() ? r.bytes : r.error, c.bytesOrError) << c.name;
    }
}

TEST(AssetSource, ADamagedArchiveIsRefusedNamingTheArchiveOrTheAsset) {
    TempFolder dir;
    std::string good = StoredZip({{"scene.json", "{\"objects\": []}"}});
    std::string flipped = good;
    // The local header takes 30 bytes and the name "scene.json" 10, so this is the fourth byte of
    // the data: the b of "objects" becomes B.
    flipped[30 + 10 + 3] ^= 0x20; // a byte of the entry's data: its checksum no longer matches
    // Cutting 30 bytes removes the whole 22-byte end record and the last 8 bytes of the directory
    // before it.
    std::string truncated = good.substr(0, good.size() - 30);
    std::string badOffset = good;
    // The directory offset sits 6 bytes before the end, ahead of the 2-byte comment length. Its
    // low byte goes from 55 to 127, so a directory of 56 bytes would end at 183 in a file of 133.
    badOffset[good.size() - 6] = char(0x7f); // the directory said to lie far past the end
    struct Case {
        const char* file;
        std::string bytes;
        std::string whenOpened; // part of the error when the archive is refused, else empty
        std::string whenRead;   // part of the error when its one asset is read
    } cases[] = {
        {"text.zip", "not an archive at all, only some words", "no zip directory at its end", ""},
        {"empty.zip", "", "too short for a zip archive", ""},
        {"truncated.zip", truncated, "no zip directory at its end", ""},
        {"offset.zip", badOffset, "the directory lies past its end", ""},
        {"flipped.zip", flipped, "", "scene.json: its data does not match its checksum"},
    };
    for (auto& c : cases) {
        std::string path = (dir / c.file).string();
        Put(path, c.bytes);
        // Damage to the archive's structure throws from the constructor, while damaged entry data
        // is noticed only by Read, which reports it in its result. Whichever way a case goes, the
        // branch also checks that it was the expected one.
        try {
            ArchiveAssets archive(path);
            EXPECT_TRUE(c.whenOpened.empty()) << c.file << " was opened";
            FileRead r = archive.Read("scene.json", kMaxAssetFileBytes);
            EXPECT_EQ(r.status, FileReadStatus::Unreadable) << c.file;
            EXPECT_NE(r.error.find(c.whenRead), std::string::npos) << c.file << ": " << r.error;
        } catch (const AssetSourceError& e) {
            std::string what = e.what();
            EXPECT_FALSE(c.whenOpened.empty()) << c.file << ": " << what;
            // rfind with position 0 looks only at the start, so the message has to begin with the
            // archive's path.
            EXPECT_EQ(what.rfind(path + ": not a readable assets archive", 0), 0u) << what;
            EXPECT_NE(what.find(c.whenOpened), std::string::npos) << c.file << ": " << what;
        }
    }
    EXPECT_THROW(ArchiveAssets((dir / "absent.zip").string()), AssetSourceError);
}

TEST(AssetSource, AssetPathsUnderTheRootComeFromTheSourceInUseAndOtherPathsFromTheDisk) {
    TempFolder dir;
    std::string zip = (dir / "game.zip").string();
    Put(zip, StoredZip({{"settings/build.json", "{\"packed\": true}"}}));
    Put(dir / "outside.json", "{}");
    // From here Root() is the archive's own path, so an asset path is that file's path followed by
    // the entry name, as if the zip were a folder.
    Assets::Use(zip);
    EXPECT_EQ(Assets::Root(), zip);
    FileRead packed = ReadAsset(zip + "/settings/build.json");
    EXPECT_EQ(packed.bytes, "{\"packed\": true}");
    EXPECT_EQ(ReadAsset(zip + "/settings/./build.json").bytes, packed.bytes)
        << "the name is made plain first";
    EXPECT_TRUE(AssetExists(zip + "/settings/build.json"));
    EXPECT_FALSE(AssetExists(zip + "/settings/other.json"));
    EXPECT_EQ(ReadAsset(zip + "/settings/other.json").status, FileReadStatus::Missing);
    // This file lies beside the archive and not below its path, so it is read from the disk.
    EXPECT_EQ(ReadAsset((dir / "outside.json").string()).bytes, "{}");
    EXPECT_TRUE(AssetExists((dir / "outside.json").string()));

    // Switching to the folder changes what Root() returns, yet full paths into the zip must go on
    // working, with the same error text for a missing entry.
    Assets::Use(STUNT_ASSETS);
    EXPECT_EQ(ReadAsset(zip + "/settings/build.json").bytes, packed.bytes)
        << "a path into an archive not in use is read from that archive";
    EXPECT_EQ(ReadAsset(zip + "/settings/none.json").error,
              zip + "/settings/none.json: not in the assets archive " + zip);
    EXPECT_TRUE(ReadAsset(Assets::Root() + "/scenes/scenes.json").ok());
    EXPECT_TRUE(AssetExists(Assets::Root() + "/fonts/Inter-Regular.otf"))
        << "a folder run from the build tree gets the fonts the build adds";
    EXPECT_TRUE(Assets::RunFromBuildTree());
    EXPECT_EQ(Assets::DefaultLocation(), STUNT_ASSETS);
}

} // namespace
