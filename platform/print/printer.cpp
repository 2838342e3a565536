/*
 * Writes the picture as PostScript text into a temporary file and lets `lp` read that file as its
 * standard input. `Print` checks the pixel count, `WritePage` fills the file and winds it back,
 * and `Spool` runs the program and waits for its exit. A failure at one step skips the rest and
 * gives false.
 */
#include "platform/print/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/os/contract.h"

namespace platform {
namespace {

// Makes 72 hexadecimal digits a line. `readhexstring` skips the line breaks, so they only keep the
// lines short.
constexpr size_t kBytesPerLine = 36;

/// The printer itself knows its printable area, so the page does the fitting. The picture is turned only when its
/// shape and the page's differ: a wide picture lies along a wide page as it is.
constexpr const char* kPageStart = R"(%%!PS-Adobe-3.0
%%%%Pages: 1
%%%%Page: 1 1
/w %u def /h %u def /columns %u def /rows %u def
clippath pathbbox /top exch def /right exch def /bottom exch def /left exch def newpath
left right add 2 div bottom top add 2 div translate
right left sub top bottom sub 2 copy gt w h gt ne {90 rotate exch} if
h div exch w div 2 copy gt {exch} if pop dup scale
w -2 div h -2 div translate w h scale
/row columns 3 mul string def
columns rows 8 [columns 0 0 rows neg 0 rows] {currentfile row readhexstring pop} false 3 colorimage
)";

bool WritePage(std::FILE* file, const PrintPage& page) {
    std::fprintf(file, kPageStart, page.areaWidth, page.areaHeight, page.width, page.height);
    for (size_t i = 0; i < page.pixels.size(); ++i)
        std::fprintf(file, (i + 1) % kBytesPerLine ? "%02x" : "%02x\n", page.pixels[i]);
    std::fputs("\nshowpage\n%%EOF\n", file);
    // The child shares this file's offset, so the text must be flushed and the offset put back to
    // 0, or `lp` would start at the end and find nothing.
    return std::fflush(file) == 0 && !std::ferror(file) && lseek(fileno(file), 0, SEEK_SET) == 0;
}

bool Spool(int input, const std::string& title) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    // Given no file name, `lp` reads its standard input.
    const char* arguments[] = {"lp", "-s", "-t", title.c_str(), nullptr};
    pid_t child = 0;
    const bool started = posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO) == 0 &&
                         posix_spawnp(&child, "lp", &actions, nullptr, const_cast<char**>(arguments), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return false;

    int status = 0;
    // A signal may interrupt the wait while the child still runs, so only other errors give up.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool Print(const PrintPage& page) {
    constexpr uint64_t kBytesPerPixel = 3;
    // Widened before multiplying: 65,536 by 65,536 would wrap to 0 in 32 bits.
    ORMO_CHECK_MSG(page.pixels.size() == uint64_t{page.width} * page.height * kBytesPerPixel,
                   "%u x %u pixels in %zu bytes", page.width, page.height, page.pixels.size());
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
    return file && WritePage(file.get(), page) && Spool(fileno(file.get()), page.title);
}

}  // namespace platform
