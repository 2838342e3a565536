/// Every test runs in a fresh working folder with a home and a runtime folder of its own, without display or sound
/// card. The folders are removed when the test ends.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace test {

/// The folder of the built programs, with the generated "assets" folder in it.
std::filesystem::path BinFolder();

/// Writes a file, making the folders on its way.
void WriteFile(const std::filesystem::path& path, std::string_view contents);
void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> contents);

/// The whole file; empty when it can't be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace test
