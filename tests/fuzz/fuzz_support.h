/// What every fuzz target shares: a private working folder, the engine systems with the format handlers that the game
/// registers, and a way to hand an input to a reader that takes a file.
///
/// A target that reads several formats takes its first byte to pick one; the seeds that scripts/fuzz.sh makes carry it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

using Bytes = std::span<const uint8_t>;

/// Once per process: makes a folder of its own (removed at exit), points the user's folders into it, and starts the
/// engine systems and the game's format handlers, without a display or a sound card. The current folder stays, since
/// the fuzzer reads its corpus from there as it goes.
void Start();

/// The extension that the first byte picks, and the rest of the input. Empty for an empty input.
std::string_view TakeFormat(Bytes& bytes, std::span<const std::string_view> formats);

/// Writes `bytes` as the file `name` in the private folder, and answers its full path.
std::string WriteFile(std::string_view name, Bytes bytes);

/// `LoadAs` with the format that the first byte picks. Starts the engine first.
void LoadOneOf(Bytes bytes, std::span<const std::string_view> formats);

/// Writes `bytes` as "input.<extension>" and loads it through the resource manager, with the cache off, as the game
/// loads a file that another names; the resource is dropped at once, and then what the input left (ForgetInput).
void LoadAs(std::string_view extension, Bytes bytes);

/// Drops what an input left for a frame that never comes: the errors that it logged and the events that it posted.
/// Otherwise they pile up, and each input seems to the leak check to keep memory, which makes it scan the heap.
void ForgetInput();

inline std::string_view AsText(Bytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace fuzz
