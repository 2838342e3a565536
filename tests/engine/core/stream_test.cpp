/*
 * Checks how streams read, seek and write, and how pack files are mounted and searched. The
 * AnyStream tests put the same demands on a plain disk file, on two layers attached over one, and
 * on an entry inside a pack. The other tests go through CStreamManager, whose mounted packs help
 * decide which bytes a name leads to. MakePack builds a pack in memory, Mount writes it to disk
 * and mounts it, and the tests then look names up through the manager or the pack itself.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "engine/core/io/byte_reader.h"
#include "engine/core/io/meta_file.h"
#include "engine/core/io/pack_format.h"
#include "engine/core/io/stream_manager.h"
#include "engine/core/xml/iparser.h"
#include "tests/support/platform/sandbox.h"
#include "tools/datagen/formats/pack_writer.h"

namespace ormo {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes MakePack(std::initializer_list<std::pair<std::string_view, std::string_view>> files) {
    datagen::CPackWriter pack;
    for (const auto& [name, contents] : files) EXPECT_TRUE(pack.Add(name, AsBytes(contents)));
    return pack.Build();
}

/// Each pack gets a file name of its own, since a name mounts once.
CMetaFile* Mount(const Bytes& pack, std::string_view strip = {}, std::string_view add = {},
                 std::string* why = nullptr) {
    // Static, so the numbering runs on across tests in one process: pack1.met, pack2.met and so
    // on.
    static int count;
    const std::string name = "pack" + std::to_string(++count) + ".met";
    test::WriteFile(name, pack);
    return GetSystemPtr<CStreamManager>()->MountPackFile(name, strip, add, why);
}

std::string ReadText(std::string_view name) {
    const auto bytes = GetSystemPtr<CStreamManager>()->ReadFile(name);
    // The marker tells a name that leads nowhere from one that reads as empty text.
    return bytes ? std::string(AsText(*bytes)) : "<missing>";
}

enum StreamKind { kDisk, kCached, kWindow, kEntry };

/// What every kind of stream must do alike.
class AnyStream : public testing::TestWithParam<StreamKind> {
protected:
    OrmoPtr<IStream> Open(std::string_view contents) {
        // The entry lies between two others, so a read straying over either edge would bring back
        // bytes of "before" or "after".
        if (GetParam() == kEntry)
            return Mount(MakePack({{"a", "before"}, {"b", contents}, {"c", "after"}}))->OpenEntry("b", true);
        test::WriteFile("file", contents);
        const auto disk = GetSystemPtr<CStreamManager>()->OpenStream("file");
        if (GetParam() == kCached) return Layer<CCachedStream>(disk, 100);
        if (GetParam() == kWindow) return Layer<BufferedStream>(disk, 100, 0);
        return disk;
    }

    template <class T>
    static OrmoPtr<IStream> Layer(auto... arguments) {
        const auto stream = CreateObject<T>();
        EXPECT_TRUE(stream->Attach(arguments...));
        return stream;
    }

    const OrmoPtr<CByteSeq> bytes = CreateObject<CByteSeq>();
};

// Two rounds in three carry on from where the last read stopped, and the third seeks first. Reads
// alternate between fewer than 9000 and fewer than 40 bytes, so both long and short stretches
// start at odd places.
TEST_P(AnyStream, DeliversAnyStretchInAnyOrder) {
    std::mt19937 random(1);
    std::string contents(10'000, 0);
    std::ranges::generate(contents, random);
    const auto stream = Open(contents);
    for (int i = 0; i < 500; ++i) {
        if (i % 3 == 0) {
            // The extra one lets the position land exactly on the end, where a read must deliver
            // nothing.
            ASSERT_TRUE(stream->SetPosition(random() % (contents.size() + 1)));
        }
        const uint32_t start = stream->GetPosition();
        std::string read(random() % (i % 2 ? 40 : 9000), 0);
        // substr stops at the end of the contents, so near it the expected text is shorter than
        // the request, as the read must be.
        const std::string expected = contents.substr(start, read.size());
        read.resize(stream->Read(read.data(), 1, read.size()));
        ASSERT_EQ(read, expected);
        ASSERT_EQ(stream->GetPosition(), start + read.size());
    }
}

TEST_P(AnyStream, NeverReadsOrSeeksPastItsEnd) {
    const auto stream = Open("0123456789");
    char buffer[10];
    // Items of 4 bytes times 0x40000001 is 0x100000004, which 32 bits would cut to 4. Ten bytes
    // hold two whole items; the entry stops after them at 8, while the other kinds also use up the
    // last two bytes.
    EXPECT_EQ(stream->Read(buffer, 4, 0x40000001), 2u);  // 32 bits would make that 4 bytes
    EXPECT_EQ(stream->GetPosition(), GetParam() == kEntry ? 8u : 10u);

    EXPECT_TRUE(stream->SeekSigned(-4, kSeekEnd));
    EXPECT_FALSE(stream->Seek(11, kSeekStart));
    // From position 6 only four bytes are left, so a request for five fails and leaves the
    // sequence empty. The entry stays where it was, the others end up at 10.
    EXPECT_FALSE(stream->ReadSeq(bytes, 5));
    EXPECT_EQ(stream->GetPosition(), GetParam() == kEntry ? 6u : 10u);
    EXPECT_EQ(bytes->GetSize(), 0u);

    EXPECT_TRUE(stream->SetPosition(6));
    // Added in 32 bits, 6 + UINT32_MAX would wrap to 5 and look like a valid place. The call fails
    // for each kind, though the entry is moved to its end.
    EXPECT_FALSE(stream->Seek(UINT32_MAX, kSeekCurrent));
    EXPECT_EQ(stream->GetPosition(), GetParam() == kEntry ? 10u : 6u);
    EXPECT_EQ(stream->Seek(1, kSeekEnd), GetParam() == kEntry);
    EXPECT_FALSE(stream->SeekSigned(-1, kSeekStart));
    EXPECT_EQ(stream->Write(buffer, 1), 0u);
}

// A line keeps its newline, and the last one here ends with the contents instead. The lengths with
// newline are 3, 1, 256 and 701, then 256 without one, so lines fall on and beyond a 256-byte
// boundary.
TEST_P(AnyStream, ReadsLinesOfAnyLength) {
    const std::string lines[] = {"ab\n", "\n", std::string(255, 'x') + "\n", std::string(700, 'y') + "\n",
                                 std::string(256, 'z')};
    std::string contents;
    for (const std::string& line : lines) contents += line;
    const auto stream = Open(contents);
    for (const std::string& line : lines) {
        ASSERT_TRUE(stream->ReadLine(bytes));
        EXPECT_EQ(AsText(bytes->Items()), line);
    }
    EXPECT_FALSE(stream->ReadLine(bytes));
}

INSTANTIATE_TEST_SUITE_P(Streams, AnyStream, testing::Values(kDisk, kCached, kWindow, kEntry));

TEST(StreamManager, ReadsOneTreeFromTheDiskAndFromAPackWhichWins) {
    constexpr std::string_view kName = "Assets\\LEVELS\\park.XML";
    const auto loadOrigin = [&] {
        return std::string(LoadXmlTree(kName)->FindChild("from")->Attrs().GetString("place"));
    };
    test::WriteFile("assets/levels/Park.xml", "<level><from place='disk'/></level>");
    EXPECT_EQ(loadOrigin(), "disk");

    const CMetaFile* pack = Mount(MakePack({{"Levels/PARK.xml", "<level><from place='pack'/></level>"}}), "assets/");
    ASSERT_TRUE(pack);
    // The second pack holds the same name with text that is not XML, so the load below works only
    // if the pack mounted first wins. Its "extra" is still found, since the first pack has no such
    // name.
    ASSERT_TRUE(Mount(MakePack({{"levels/park.xml", "later"}, {"extra", "second pack"}}), "assets/"));
    EXPECT_EQ(loadOrigin(), "pack");
    EXPECT_EQ(ReadText("assets/extra"), "second pack");

    const auto streams = GetSystemPtr<CStreamManager>();
    // This mode passes over the mounted packs and reaches the disk file that they hide.
    EXPECT_THAT(std::string(AsText(*ReadToEnd(*streams->OpenStream(kName, kStreamReadDisk)))),
                testing::HasSubstr("disk"));
    std::string why;
    EXPECT_FALSE(streams->MountPackFile(pack->GetName(), {}, {}, &why));
    EXPECT_EQ(why, "is mounted already");
    EXPECT_FALSE(streams->OpenStream(kName, static_cast<StreamMode>(3)));
}

// The name opened differs in case from the file on disk, and must lead to that file and not to a
// second one. Any of the old text left behind would show after "new".
TEST(StreamManager, WritingEmptiesTheFileFirst) {
    test::WriteFile("Out.txt", "a long old text");
    const auto stream = GetSystemPtr<CStreamManager>()->OpenStream("out.txt", kStreamWrite);
    EXPECT_TRUE(stream->WriteSeq(CreateObject<CByteSeq>(Bytes{'n', 'e', 'w'})));
    EXPECT_TRUE(stream->Flush());
    EXPECT_EQ(test::ReadFile("Out.txt"), "new");
}

// A prefix is stripped only as a whole leading component, so "myassets/x" keeps its own. "x/.."
// cancels out before the prefix is judged, while a leading ".." has nothing to cancel and stays.
// Dots inside a name, as in "name..x", are ordinary characters.
TEST(PackFile, NormalisesWholeComponents) {
    const CMetaFile* pack = Mount(MakePack({{"x", "x"}}), "Assets\\", "Root/");
    const char* kCases[][2] = {
        {"Assets\\Models\\\\Foo.DFF", "root/models/foo.dff"},
        {"./assets/models/x/../y", "root/models/y"},
        {"ab/../y", "root/y"},
        {"myassets/x", "root/myassets/x"},
        {"name..x/dot./y", "root/name..x/dot./y"},
        {"../../y", "root/../../y"},
    };
    for (const auto& [name, normalised] : kCases) EXPECT_EQ(pack->NormalizePath(name), normalised);
    EXPECT_TRUE(pack->Contains("X"));
    EXPECT_FALSE(pack->Contains("/x"));
    EXPECT_FALSE(pack->Contains("x/y"));
}

TEST(PackFile, RefusesADamagedDirectory) {
    const Bytes sound = MakePack({{"folder/file", "contents"}});
    constexpr uint32_t kRoot = PackHeader::kSize, kFolder = kRoot + PackNode::kSize, kFile = kFolder + PackNode::kSize;
    // The contents are 8 bytes long, so what remains is the header, the nodes and the names.
    const auto directorySize = static_cast<uint32_t>(sound.size() - 8);
    constexpr char kHeader[] = "has a damaged header";
    constexpr char kOverfull[] = "has more nodes than its directory holds";
    constexpr char kLink[] = "has a damaged directory (a link that leads to no node, or to one linked already)";
    constexpr char kName[] = "has a damaged directory (a name that does not end inside it)";
    constexpr char kBytes[] = "has a damaged directory (the bytes of \"file\" lie past the end of the file)";
    // Each row overwrites one 32-bit field of a sound pack and names the complaint it must cause.
    // Some values aim at 32-bit sums: bytes starting at 0xfffffffc with length 8 would end at 4
    // after wrapping, and so seem to lie inside the file. Two nodes are too few because the root,
    // the folder and the file make three.
    const struct {
        const char* what;
        uint32_t offset, value;
        const char* why;
    } kDamages[] = {
        {"root inside the header", 0, 4, kHeader},
        {"root outside the directory", 0, 0xfffffff0, kOverfull},
        {"no nodes", 8, 0, kHeader},
        {"fewer nodes than are linked", 8, 2, kLink},
        {"more nodes than fit", 8, 0x0ccccccd, kOverfull},
        {"zero mark", 12, 0, kHeader},
        {"directory longer than the file", 20, 0xffffffff, "has a directory longer than the file"},
        {"last name unterminated", 20, directorySize - 1, kName},
        {"link between two nodes", kFolder, kFile - 4, kLink},
        {"child is an ancestor", kFile, kRoot, kLink},
        {"own sibling", kFile + 4, kFile, kLink},
        {"name outside the directory", kFile + 8, directorySize, kName},
        {"bytes past the end", kFile + 16, 9, kBytes},
        {"range wraps around", kFile + 12, 0xfffffffc, kBytes},
    };
    for (const auto& [what, offset, value, fault] : kDamages) {
        Bytes damaged = sound;
        std::memcpy(&damaged[offset], &value, sizeof(value));
        std::string why;
        EXPECT_FALSE(Mount(damaged, {}, {}, &why)) << what;
        EXPECT_EQ(why, fault) << what;
    }
    // Tries each shorter length, from no bytes at all to one byte missing.
    for (auto end = sound.begin(); end != sound.end(); ++end) {
        std::string why;
        EXPECT_FALSE(Mount({sound.begin(), end}, {}, {}, &why));
        EXPECT_FALSE(why.empty());
    }
    // The undamaged pack mounts, so the refusals above come from the damage and not from the way
    // the pack was built.
    EXPECT_TRUE(Mount(sound));

    const auto streams = GetSystemPtr<CStreamManager>();
    std::filesystem::create_directory("folder.met");
    for (const auto& [name, fault] :
         {std::pair{"missing.met", "is missing"}, {"folder.met", "is a folder, not a file"}}) {
        std::string why;
        EXPECT_FALSE(streams->MountPackFile(name, {}, {}, &why));
        EXPECT_EQ(why, fault);
    }
}

TEST(PackFile, ServesEntriesFromABufferedFolderWhileThatLives) {
    // The sizes 1, 2, 3 and 4 tell from a sum which entries were counted. All four make 10, and
    // ".png" gives 2 + 3. ".dff" gives 1, so a filter by ending leaves out the subfolder, and
    // "m/a" takes in both names that begin so.
    const CMetaFile* pack =
        Mount(MakePack({{"m/a1.dff", "1"}, {"m/a2.png", "22"}, {"m/b.png", "333"}, {"m/sub/c.dff", "4444"}}));
    EXPECT_EQ(pack->GetEntryInfo("m")->size, 10u);
    EXPECT_EQ(pack->GetEntryInfo("m", ".png")->size, 5u);
    EXPECT_EQ(pack->GetEntryInfo("m", ".dff")->size, 1u);
    EXPECT_EQ(pack->GetEntryInfo("m/a")->size, 3u);
    EXPECT_FALSE(pack->GetEntryInfo("m", ".wav"));
    EXPECT_EQ(ReadText("m"), "");

    const auto streams = GetSystemPtr<CStreamManager>();
    auto folder = streams->OpenPackedStream("m");
    const auto released = streams->OpenPackedStream("m");
    // Giving back one stream must not end the service while the other is held. With the pack file
    // removed, the entries below can come only from what the folder stream has buffered.
    streams->ReleaseCachedStreams(released);
    std::filesystem::remove(pack->GetName());
    EXPECT_EQ(ReadText("m/sub/c.dff"), "4444");
    EXPECT_EQ(streams->OpenStream("m/b.png")->GetFileOffset(), pack->GetEntryInfo("m/b.png")->offset);
    folder.Reset();
    EXPECT_EQ(ReadText("m/sub/c.dff"), "<missing>");
}

}  // namespace
}  // namespace ormo
