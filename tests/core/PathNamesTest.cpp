/*
 * Tests name and drive-root extraction. The file name is the text after the last separator, where
 * '/' counts as well as '\', and a trailing separator gives an empty name. The base name drops
 * only the last extension, and dots in folder names are ignored.
 */
#include "core/paths/PathNames.h"

#include <gtest/gtest.h>

namespace mivra {
namespace {

TEST(PathNames, FileAndBaseNames) {
    struct Case {
        std::wstring_view path, file, base;
    };
    const Case cases[] = {
        {L"C:\\Tools\\Mivra.exe", L"Mivra.exe", L"Mivra"},  {L"D:\\下载\\资料.tar.gz", L"资料.tar.gz", L"资料.tar"},
        {L"C:\\folder.with.dots\\sub", L"sub", L"sub"},     {L"https://example.com/a.html", L"a.html", L"a"},
        {L"Mivra.exe", L"Mivra.exe", L"Mivra"},              {L"E:\\", L"", L""},
        {L"", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileNameOf(c.path), c.file) << std::wstring(c.path);
        EXPECT_EQ(BaseNameOf(c.path), c.base) << std::wstring(c.path);
    }
}

// Which drive's kind decides whether looking at a path may wait: a share
// or a device has no drive to ask.
TEST(PathNames, DriveRoots) {
    struct Case {
        std::wstring_view path, root;
    };
    const Case cases[] = {
        {L"C:\\Tools\\Mivra.exe", L"C:\\"}, {L"z:\\下载", L"Z:\\"},         {L"d:", L"D:\\"},
        {L"E:relative.txt", L"E:\\"},     {L"\\\\?\\f:\\long", L"F:\\"},   {L"\\\\server\\share\\a.exe", L""},
        {L"\\\\?\\UNC\\server\\s", L""}, {L"\\\\.\\C:", L""},            {L"https://example.com/", L""},
        {L"Mivra.exe", L""},             {L"1:\\x", L""},                 {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(DriveRootOf(c.path), c.root) << std::wstring(c.path);
}

}  // namespace
}  // namespace mivra
