/// Reads back the minidumps that the crash handler writes (platform/os/minidump.h), field by field, for the tests
/// that check them: the crash report's and the executable's.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace test {

inline std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

/// Little-endian fields from borrowed bytes. A read past the end gives zero or empty and fails the reader for good.
class CDumpReader {
public:
    explicit CDumpReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    bool IsOk() const { return m_ok; }
    bool Seek(uint64_t position) {
        if (!m_ok || position > m_bytes.size()) return Fail();
        m_position = position;
        return true;
    }
    bool Skip(uint64_t count) { return Seek(m_position + count); }
    /// Whether `count` records of `recordSize` bytes are left; fails the reader when they are not.
    bool CanHold(uint64_t count, size_t recordSize) {
        return (m_ok && count <= (m_bytes.size() - m_position) / recordSize) || Fail();
    }
    std::span<const uint8_t> ReadBytes(uint64_t count) {
        if (!CanHold(count, 1)) return {};
        m_position += count;
        return m_bytes.subspan(m_position - count, count);
    }
    template <class T>
    T Read() {
        T value{};
        const std::span<const uint8_t> bytes = ReadBytes(sizeof(T));
        if (!bytes.empty()) std::memcpy(&value, bytes.data(), sizeof(T));
        return value;
    }
    uint8_t ReadU8() { return Read<uint8_t>(); }
    uint16_t ReadU16() { return Read<uint16_t>(); }
    uint32_t ReadU32() { return Read<uint32_t>(); }

private:
    bool Fail() { return m_ok = false; }

    std::span<const uint8_t> m_bytes;
    size_t m_position = 0;
    bool m_ok = true;
};

struct DumpThread {
    uint32_t id = 0;
    uint64_t stackStart = 0;
    std::span<const uint8_t> stack;
    uint32_t stackRva = 0;
    uint32_t contextRva = 0;
    uint32_t contextSize = 0;
    uint32_t contextFlags = 0;
    uint64_t stackPointer = 0;
    uint64_t instruction = 0;
};

struct DumpModule {
    uint64_t base = 0;
    uint32_t size = 0;
    std::string path;
    std::span<const uint8_t> codeView;
};

struct DumpRange {
    uint64_t start = 0;
    std::span<const uint8_t> bytes;
};

struct MiniDump {
    uint32_t signature = 0;
    uint32_t version = 0;
    std::vector<uint32_t> streamTypes;  ///< in the directory's order
    uint16_t architecture = 0;
    uint32_t platform = 0;
    uint8_t processors = 0;
    std::string system;
    uint32_t processId = 0;
    std::vector<DumpThread> threads;
    std::vector<DumpModule> modules;
    uint32_t exceptionThread = 0;
    uint32_t exceptionCode = 0;
    uint32_t exceptionFlags = 0;
    uint64_t exceptionAddress = 0;
    uint32_t exceptionContextRva = 0;
    std::vector<DumpRange> memory;
    std::string memoryMap;
    /// The fields that a Linux dump has nothing for, which hold zeros: each thread's suspend count, priorities and
    /// environment block, the registers of a context that Linux doesn't give, each module's version, the exception's
    /// parameters.
    std::vector<std::span<const uint8_t>> zeroFields;
    /// False when a field or a block that it points to lies outside the file.
    bool isWhole = false;

    const DumpThread* FindThread(uint32_t id) const {
        for (const DumpThread& thread : threads) {
            if (thread.id == id) return &thread;
        }
        return nullptr;
    }
    const DumpModule* FindModule(uint64_t address) const {
        for (const DumpModule& module : modules) {
            if (address >= module.base && address - module.base < module.size) return &module;
        }
        return nullptr;
    }
    /// The range of the memory list that holds `address`.
    const DumpRange* FindMemory(uint64_t address) const {
        for (const DumpRange& range : memory) {
            if (address >= range.start && address - range.start < range.bytes.size()) return &range;
        }
        return nullptr;
    }
};

/// Only the streams that the crash handler writes; the ASCII part of the names.
inline MiniDump ReadMiniDump(std::span<const uint8_t> bytes) {
    MiniDump dump;
    bool isWhole = true;
    const auto at = [&](uint64_t rva) {
        CDumpReader reader(bytes);
        isWhole &= reader.Seek(rva);
        return reader;
    };
    const auto block = [&](uint32_t size, uint32_t rva) {
        CDumpReader reader = at(rva);
        const std::span<const uint8_t> part = reader.ReadBytes(size);
        isWhole &= reader.IsOk();
        return part;
    };
    const auto text = [&](uint32_t rva) {
        CDumpReader reader = at(rva);
        const uint32_t size = reader.ReadU32();
        std::string name;
        for (uint32_t i = 0; i < size / 2; ++i) name += static_cast<char>(reader.ReadU16());
        isWhole &= reader.IsOk();
        return name;
    };
    const auto zeros = [&](CDumpReader& reader, uint64_t count) { dump.zeroFields.push_back(reader.ReadBytes(count)); };
    const auto range = [&](CDumpReader& reader) {
        DumpRange memory{.start = reader.Read<uint64_t>()};
        const uint32_t size = reader.ReadU32();
        memory.bytes = block(size, reader.ReadU32());
        return memory;
    };

    CDumpReader header(bytes);
    dump.signature = header.ReadU32();
    dump.version = header.ReadU32();
    const uint32_t streams = header.ReadU32();
    CDumpReader directory = at(header.ReadU32());
    isWhole &= header.IsOk() && directory.CanHold(streams, 12);
    for (uint32_t i = 0; isWhole && i < streams; ++i) {
        const uint32_t type = directory.ReadU32();
        const uint32_t size = directory.ReadU32();
        const uint32_t rva = directory.ReadU32();
        dump.streamTypes.push_back(type);
        CDumpReader stream = at(rva);
        isWhole &= stream.CanHold(1, size);
        switch (type) {
            case 3:  // the threads
                for (uint32_t count = stream.ReadU32(), n = 0; n < count && stream.CanHold(1, 48); ++n) {
                    DumpThread thread{.id = stream.ReadU32()};
                    zeros(stream, 3 * 4 + 8);
                    thread.stackStart = stream.Read<uint64_t>();
                    const uint32_t stackSize = stream.ReadU32();
                    thread.stackRva = stream.ReadU32();
                    thread.stack = block(stackSize, thread.stackRva);
                    thread.contextSize = stream.ReadU32();
                    thread.contextRva = stream.ReadU32();
                    CDumpReader context(block(thread.contextSize, thread.contextRva));
                    zeros(context, 0x30);  // the home addresses of the parameters
                    thread.contextFlags = context.ReadU32();
                    context.Seek(0x48);
                    zeros(context, 0x30);  // the debug registers
                    context.Seek(0x78 + 4 * 8);
                    thread.stackPointer = context.Read<uint64_t>();
                    context.Seek(0xF8);
                    thread.instruction = context.Read<uint64_t>();
                    context.Seek(0x2A0);
                    zeros(context, 1232 - 0x2A0);  // past the vector registers that FXSAVE holds
                    dump.threads.push_back(thread);
                }
                break;
            case 4:  // the modules
                for (uint32_t count = stream.ReadU32(), n = 0; n < count && stream.CanHold(1, 108); ++n) {
                    DumpModule module{.base = stream.Read<uint64_t>(), .size = stream.ReadU32()};
                    zeros(stream, 2 * 4);  // the checksum and the time stamp
                    module.path = text(stream.ReadU32());
                    zeros(stream, 13 * 4);  // the version
                    const uint32_t size = stream.ReadU32();
                    module.codeView = block(size, stream.ReadU32());
                    zeros(stream, 2 * 4 + 2 * 8);
                    dump.modules.push_back(module);
                }
                break;
            case 5:  // the memory
                for (uint32_t count = stream.ReadU32(), n = 0; n < count && stream.CanHold(1, 16); ++n) {
                    dump.memory.push_back(range(stream));
                }
                break;
            case 6:  // the exception
                dump.exceptionThread = stream.ReadU32();
                stream.Skip(4);
                dump.exceptionCode = stream.ReadU32();
                dump.exceptionFlags = stream.ReadU32();
                stream.Skip(8);
                dump.exceptionAddress = stream.Read<uint64_t>();
                zeros(stream, 2 * 4 + 15 * 8);
                stream.Skip(4);
                dump.exceptionContextRva = stream.ReadU32();
                break;
            case 7:  // the system
                dump.architecture = stream.ReadU16();
                stream.Skip(2 * 2);
                dump.processors = stream.ReadU8();
                stream.Skip(1 + 3 * 4);  // the product type and the version
                dump.platform = stream.ReadU32();
                dump.system = text(stream.ReadU32());
                break;
            case 15:  // the process
                stream.Skip(2 * 4);
                dump.processId = stream.ReadU32();
                break;
            case 0x47670009:  // the memory map's text
            {
                const std::span<const uint8_t> text = block(size, rva);
                dump.memoryMap.assign(reinterpret_cast<const char*>(text.data()), text.size());
                break;
            }
        }
        isWhole &= stream.IsOk();
    }
    dump.isWhole = isWhole && directory.IsOk();
    return dump;
}

/// Each thread has a whole register record, a stack pointer inside its stack, and its stack in the memory list.
inline void ExpectWholeThread(const MiniDump& dump, const DumpThread& thread) {
    SCOPED_TRACE(thread.id);
    EXPECT_EQ(thread.contextSize, 1232u);
    EXPECT_EQ(thread.contextFlags, 0x0010000Fu);
    EXPECT_LE(thread.stackStart, thread.stackPointer);
    EXPECT_LT(thread.stackPointer, thread.stackStart + thread.stack.size());
    const DumpRange* memory = dump.FindMemory(thread.stackStart);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->bytes.data(), thread.stack.data());
}

}  // namespace test
