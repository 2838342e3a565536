/*
 * Pins down the path helpers with tables of inputs and exact results, covering both slash
 * directions, drive and server roots, and leading parent steps.
 */
#include "engine/core/io/path.h"

#include <gmock/gmock.h>

namespace ormo {
namespace {

TEST(Path, SplitsIntoRootFolderStemAndExtension) {
    // The root is the length of a drive or server prefix: "//server/x" gives 8, two slashes and
    // six letters. A lone leading slash counts 0 but stays in the folder. A dot inside a folder or
    // server name starts no extension.
    const struct {
        const char* path;
        size_t root;
        const char *folder, *stem, *extension;
    } kCases[] = {
        {"a/b\\c.tar.DFF", 0, "a\\b\\", "c.tar", ".DFF"},
        {"a.b/c", 0, "a.b\\", "c", ""},
        {"c:x.y", 2, "c:", "x", ".y"},
        {"//server/x", 8, "\\\\server\\", "x", ""},
        {"\\\\my.server", 11, "\\\\my.server", "", ""},
        {"/", 0, "\\", "", ""},
        {"", 0, "", "", ""},
    };
    for (const auto& [path, root, folder, stem, extension] : kCases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(GetPathRootLength(path), root);
        EXPECT_EQ(GetPathDirectory(path), folder);
        EXPECT_EQ(GetFileStem(path), stem);
        EXPECT_EQ(GetFileExtension(path), extension);
    }
}

TEST(Path, CombinesAFolderWithAName) {
    // Leading ".." steps each take a folder off the base; surplus ones stay for a relative base
    // and vanish at a root. A ".." further inside the name is kept.
    const char* kCases[][3] = {
        {"a", "b.x", "a\\b.x"},
        {"", "b.x", "b.x"},
        {"a\\", "c:\\b.x", "c:\\b.x"},
        {"a\\", "/b.x", "/b.x"},
        {"a/b/", "../c/d.x", "a\\c\\d.x"},
        {"a\\b", "..\\d.x", "d.x"},  // without a final separator "b" counts as a file
        {"a\\", "..\\..\\d.x", "..\\d.x"},
        {"a\\", "..\\c\\..\\d.x", "c\\..\\d.x"},
        {"..\\", "..\\d.x", "..\\..\\d.x"},
        {"/data/levels/", "../d.x", "\\data\\d.x"},
        {"/data/", "../../d.x", "\\d.x"},
    };
    for (const auto& [base, other, combined] : kCases)
        EXPECT_EQ(CombinePath(base, other), combined) << base << " + " << other;
    EXPECT_EQ(CombinePathFwd("a\\b\\", "..\\c\\d.x"), "a/c/d.x");
}

TEST(Path, MakesRootedPathsRelative) {
    // Folders match regardless of case and slash; leaving "levels\one" takes two steps up.
    EXPECT_EQ(MakeRelativePath("/data/Art/a.png", "\\DATA\\levels\\one\\x.osf"), "..\\..\\Art\\a.png");
    EXPECT_EQ(MakeRelativePath("c:\\data\\a.png", "c:\\data\\x.osf"), "a.png");
    EXPECT_EQ(MakeRelativePath("d:\\a.png", "c:\\x.osf"), "d:\\a.png");
    EXPECT_EQ(MakeRelativePath("data/a.png", "data/x.osf"), "data/a.png");
}

TEST(Path, ReplacesASegment) {
    // A separator doubled at either seam is merged, and a length past the end stops there.
    EXPECT_EQ(ReplacePathSegment("a\\old\\c", 2, 3, "new\\"), "a\\new\\c");
    EXPECT_EQ(ReplacePathSegment("a\\old.dff", 2, 3, "\\new"), "a\\new.dff");
    EXPECT_EQ(ReplacePathSegment("a\\old.dff", 5, 99, ""), "a\\old");
}

}  // namespace
}  // namespace ormo
