/// A fresh folder under the system's temporary one, with `home`, `run` and `work` in it. While it exists, HOME and
/// XDG_RUNTIME_DIR point into it and it holds the working folder; it is removed with everything in it when it goes.
/// Header-only, so that the benchmark uses it without the tests' library.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace test {

class CScratchHome {
public:
    /// `prefix` begins the folder's name. Aborts when no folder can be made: nothing may then run in the user's own.
    explicit CScratchHome(std::string_view prefix) {
        std::string pattern = std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX");
        if (!mkdtemp(pattern.data())) std::abort();
        m_root = pattern;
        setenv("HOME", MakeFolder("home").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", MakeFolder("run").c_str(), 1);
        std::filesystem::current_path(MakeFolder("work"));
    }
    CScratchHome(const CScratchHome&) = delete;
    CScratchHome& operator=(const CScratchHome&) = delete;
    ~CScratchHome() {
        std::filesystem::current_path(m_root.parent_path());
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    std::filesystem::path GetHome() const { return m_root / "home"; }

private:
    std::filesystem::path MakeFolder(const char* name) const {
        std::filesystem::create_directory(m_root / name);
        return m_root / name;
    }

    std::filesystem::path m_root;
};

}  // namespace test
