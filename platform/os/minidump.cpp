// Everything below PrepareMiniDump runs in a signal handler or in a child forked from one: no allocation, no locks,
// no stdio. What a dump collects on its way lives in static tables.
//
// The layout, each record written field by field (sizes in bytes):
//   header 32, directory of 12 per stream, then each stream's data and what it points to: the system 56 and its
//   text, the process id 24, the threads 4 + 48 each (each with a 1232-byte AMD64 context and its stack's bytes), the
//   modules 4 + 108 each (each with its name and build id), the exception 168, the memory 4 + 16 per range (the
//   stacks again, and the code around the crash), and the text of the memory map.

#include "platform/os/minidump.h"

#include <dirent.h>
#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/os/contract.h"
#include "platform/os/machine.h"
#include "platform/os/memory_map.h"

namespace platform {
namespace {

static_assert(std::endian::native == std::endian::little, "The dump is little-endian, written as the host holds it");

enum StreamType : uint32_t {
    kThreadListStream = 3,
    kModuleListStream = 4,
    kMemoryListStream = 5,
    kExceptionStream = 6,
    kSystemInfoStream = 7,
    kMiscInfoStream = 15,
    kLinuxMapsStream = 0x47670009,
};
/// In the order of the directory.
enum StreamIndex : uint32_t { kSystemInfo, kMiscInfo, kThreadList, kModuleList, kException, kMemoryList, kLinuxMaps };
constexpr std::array kStreamTypes{kSystemInfoStream, kMiscInfoStream,   kThreadListStream, kModuleListStream,
                                  kExceptionStream,  kMemoryListStream, kLinuxMapsStream};

constexpr uint32_t kSignature = 0x504D444D;  // "MDMP"
constexpr uint32_t kVersion = 0xA793;
constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kDirectoryEntrySize = 12;
constexpr uint32_t kContextSize = 1232;
constexpr uint32_t kContextFlags = 0x0010000F;  // AMD64, with its control, integer, segment and floating registers
constexpr uint16_t kAmd64 = 9;
constexpr uint32_t kLinux = 0x8201;
constexpr uint32_t kBuildIdSignature = 0x4270454C;  // "BpEL"
constexpr uint32_t kMiscInfoSize = 24;
constexpr uint32_t kMiscInfoHasProcessId = 1;
constexpr uint32_t kExceptionParameters = 15;

constexpr size_t kMaxThreads = 1024;
constexpr size_t kMaxModules = 1024;
constexpr size_t kMaxBuildId = 64;
constexpr uintptr_t kRedZone = 128;  // below the stack pointer, where a function may keep data without moving it
constexpr size_t kMaxStack = 1 << 20;
constexpr uintptr_t kGuardReach = 64 << 10;  // how far below its stack an overflowed stack pointer may stand
constexpr uintptr_t kCodeAround = 128;
constexpr unsigned kChildSeconds = 30;
constexpr unsigned kChildGraceSeconds = 5;  // after which the crashed process ends a child that hasn't answered

/// A thread's registers, from the signal's context or from ptrace.
struct Registers {
    std::array<uint64_t, 16> general{};  // rax, rcx, rdx, rbx, rsp, rbp, rsi, rdi, r8 to r15: the context's order
    uint64_t rip = 0;
    uint32_t flags = 0;
    std::array<uint16_t, 6> segments{};  // cs, ds, es, fs, gs, ss
    uint16_t fpuControl = 0, fpuStatus = 0, fpuTag = 0, fpuOpcode = 0;
    uint64_t fpuInstruction = 0, fpuData = 0;
    uint32_t mxcsr = 0, mxcsrMask = 0;
    std::array<std::array<uint32_t, 4>, 8> x87{};
    std::array<std::array<uint32_t, 4>, 16> xmm{};

    uint64_t GetStackPointer() const { return general[4]; }
};

struct DumpThread {
    pid_t id = 0;
    bool isListed = false;   // with the registers that it had
    bool isStopped = false;  // by this dump, which lets it go at the end
    int pendingSignal = 0;   // one that stopped it before this dump could, given back when it goes on
    uint64_t stackStart = 0;
    uint32_t stackSize = 0;
    uint32_t stackRva = 0;
    uint32_t contextRva = 0;
};

struct DumpModule {
    uint64_t base = 0;
    uint64_t size = 0;
    uint32_t nameRva = 0;
    uint32_t buildIdRva = 0;
    uint32_t buildIdSize = 0;
};

struct System {
    utsname names{};
    char description[sizeof(utsname)] = {};  // "Linux 6.1.0 #1 SMP ... x86_64", as the debuggers expect it
    std::array<uint32_t, 3> version{};       // of the kernel
    uint8_t processors = 0;
    uint16_t processorLevel = 0;
    uint16_t processorRevision = 0;
    std::array<uint32_t, 3> vendor{};
    uint32_t processorVersion = 0;
    uint32_t processorFeatures = 0;
    uint32_t amdFeatures = 0;
};

struct Dump {
    pid_t process = 0;
    pid_t memorySource = 0;  // the process, or a child's own copy of it when the child may not read it
    pid_t crashedThread = 0;
    const siginfo_t* info = nullptr;
    const ucontext_t* context = nullptr;
    std::array<DumpThread, kMaxThreads> threads{};
    size_t threadCount = 0;
    std::array<DumpModule, kMaxModules> modules{};
    size_t moduleCount = 0;
};

System g_system;
Dump g_dump;
std::array<uint8_t, 64 << 10> g_buffer;

/// How many bytes of the process's memory at `address` could be read into `bytes`; they end at the first that can't.
size_t ReadMemory(uintptr_t address, void* bytes, size_t size) {
    const iovec local{bytes, size};
    const iovec remote{reinterpret_cast<void*>(address), size};
    const ssize_t read = process_vm_readv(g_dump.memorySource, &local, 1, &remote, 1, 0);
    return read > 0 ? static_cast<size_t>(read) : 0;
}

template <class T>
bool ReadWhole(uintptr_t address, T& value) {
    return ReadMemory(address, &value, sizeof value) == sizeof value;
}

/// Builds the file field by field, as ormo::CByteWriter does in memory, through a fixed buffer that goes to the file
/// whenever it fills up. A position is the dump's relative virtual address (RVA) of a byte.
class CDumpFile {
public:
    explicit CDumpFile(int file) : m_file(file) {}

    uint32_t GetPosition() const { return static_cast<uint32_t>(m_flushed + m_used); }

    template <class T>
    requires std::is_arithmetic_v<T>
    void Write(T value) {
        uint8_t bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        WriteBytes(bytes);
    }
    void WriteBytes(std::span<const uint8_t> bytes) {
        while (!bytes.empty()) {
            const std::span<uint8_t> room = GetRoom(bytes.size());
            std::copy_n(bytes.begin(), room.size(), room.begin());
            bytes = bytes.subspan(room.size());
        }
    }
    void WriteZeros(size_t count) {
        for (size_t left = count; left > 0;) {
            // The buffer still holds what it took before its last flush.
            const std::span<uint8_t> room = GetRoom(left);
            std::fill(room.begin(), room.end(), 0);
            left -= room.size();
        }
    }
    void Align(size_t alignment) { WriteZeros((alignment - GetPosition() % alignment) % alignment); }
    /// `size` bytes of the process's memory; zeros for those that can't be read.
    void WriteMemory(uintptr_t address, size_t size) {
        for (size_t done = 0; done < size;) {
            const std::span<uint8_t> room = GetRoom(size - done);
            const size_t read = ReadMemory(address + done, room.data(), room.size());
            std::fill(room.begin() + read, room.end(), 0);
            done += room.size();
        }
    }

    /// Overwrites a field written earlier: a size or a position that was known only later.
    template <class T>
    requires std::is_arithmetic_v<T>
    void Patch(uint32_t position, T value) {
        uint8_t bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        // What went to the file already, and what is still in the buffer.
        const size_t written = std::min<uint64_t>(sizeof bytes, m_flushed - std::min<uint64_t>(m_flushed, position));
        if (written > 0) {
            const ssize_t result = pwrite(m_file, bytes, written, position);
            if (result != static_cast<ssize_t>(written)) Fail(result);
        }
        if (written < sizeof bytes)
            std::copy(bytes + written, std::end(bytes), &g_buffer[position + written - m_flushed]);
    }

    /// Hands the rest to the file. 0, or the errno of the first write that failed (EFBIG when the file grew past
    /// what an RVA reaches).
    int Finish() {
        Flush();
        if (m_error == 0 && m_flushed > UINT32_MAX) m_error = EFBIG;
        return m_error;
    }

private:
    /// Room for the next bytes, at most `count` and at least one.
    std::span<uint8_t> GetRoom(size_t count) {
        if (m_used == g_buffer.size()) Flush();
        const size_t size = std::min(count, g_buffer.size() - m_used);
        const std::span<uint8_t> room(g_buffer.data() + m_used, size);
        m_used += size;
        return room;
    }

    void Flush() {
        for (size_t done = 0; done < m_used;) {
            const ssize_t written = pwrite(m_file, g_buffer.data() + done, m_used - done, m_flushed + done);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                Fail(written);
                break;
            }
            done += written;
        }
        m_flushed += m_used;
        m_used = 0;
    }

    /// Keeps the reason of the first write that failed: its errno, or EIO for one that wrote less.
    void Fail(ssize_t result) {
        if (m_error == 0) m_error = result < 0 ? errno : EIO;
    }

    int m_file;
    uint64_t m_flushed = 0;  // bytes handed to the file
    size_t m_used = 0;       // bytes of the buffer after them
    int m_error = 0;
};

/// Each UTF-16 unit of a UTF-8 text; U+FFFD for each byte that begins no character.
template <class Visit>
void ForEachUtf16Unit(std::string_view text, Visit visit) {
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<uint8_t>(text[at]);
        const size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 0;
        uint32_t code = lead & (length == 1 ? 0x7F : 0xFF >> (length + 1));
        bool isValid = length > 0 && at + length <= text.size();
        for (size_t i = 1; isValid && i < length; ++i) {
            const auto next = static_cast<uint8_t>(text[at + i]);
            isValid = next >> 6 == 2;
            code = code << 6 | (next & 0x3F);
        }
        if (!isValid) {
            visit(uint16_t{0xFFFD});
            ++at;
            continue;
        }
        at += length;
        if (code < 0x10000) {
            visit(static_cast<uint16_t>(code));
        } else {
            visit(static_cast<uint16_t>(0xD800 + ((code - 0x10000) >> 10)));
            visit(static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
        }
    }
}

/// A MINIDUMP_STRING: the length in bytes, then the UTF-16 text and a zero. Answers its position.
uint32_t WriteString(CDumpFile& dump, std::string_view text) {
    dump.Align(4);
    const uint32_t position = dump.GetPosition();
    uint32_t units = 0;
    ForEachUtf16Unit(text, [&](uint16_t) { ++units; });
    dump.Write(units * uint32_t{sizeof(uint16_t)});
    ForEachUtf16Unit(text, [&](uint16_t unit) { dump.Write(unit); });
    dump.Write(uint16_t{0});
    return position;
}

void WriteLocation(CDumpFile& dump, uint32_t size, uint32_t position) {
    dump.Write(size);
    dump.Write(position);
}

void WriteMemoryRange(CDumpFile& dump, uint64_t start, uint32_t size, uint32_t position) {
    dump.Write(start);
    WriteLocation(dump, size, position);
}

/// Fills in the directory's entry of a stream that began at `position` and ends here.
void EndStream(CDumpFile& dump, StreamIndex index, uint32_t position) {
    const uint32_t entry = kHeaderSize + index * kDirectoryEntrySize;
    dump.Patch(entry, static_cast<uint32_t>(kStreamTypes[index]));
    dump.Patch(entry + 4, dump.GetPosition() - position);
    dump.Patch(entry + 8, position);
}

void WriteHeader(CDumpFile& dump) {
    dump.Write(kSignature);
    dump.Write(kVersion);
    dump.Write(static_cast<uint32_t>(kStreamTypes.size()));
    dump.Write(kHeaderSize);  // where the directory begins
    dump.Write(uint32_t{0});  // the checksum, which nothing checks
    dump.Write(static_cast<uint32_t>(std::time(nullptr)));
    dump.Write(uint64_t{0});  // the kind of dump: a normal one
    dump.WriteZeros(kStreamTypes.size() * kDirectoryEntrySize);
}

void WriteSystemInfo(CDumpFile& dump) {
    const uint32_t description = WriteString(dump, g_system.description);
    dump.Align(4);
    const uint32_t position = dump.GetPosition();
    dump.Write(kAmd64);
    dump.Write(g_system.processorLevel);
    dump.Write(g_system.processorRevision);
    dump.Write(g_system.processors);
    dump.Write(uint8_t{0});  // the product type, which Linux doesn't have
    for (const uint32_t part : g_system.version) dump.Write(part);
    dump.Write(kLinux);
    dump.Write(description);
    dump.Write(uint16_t{0});  // the suite mask
    dump.Write(uint16_t{0});
    for (const uint32_t part : g_system.vendor) dump.Write(part);
    dump.Write(g_system.processorVersion);
    dump.Write(g_system.processorFeatures);
    dump.Write(g_system.amdFeatures);
    EndStream(dump, kSystemInfo, position);
}

void WriteMiscInfo(CDumpFile& dump) {
    const uint32_t position = dump.GetPosition();
    dump.Write(kMiscInfoSize);
    dump.Write(kMiscInfoHasProcessId);
    dump.Write(static_cast<uint32_t>(g_dump.process));
    dump.WriteZeros(3 * sizeof(uint32_t));  // the process's times
    EndStream(dump, kMiscInfo, position);
}

Registers GetContextRegisters(const ucontext_t& context) {
    const gregset_t& general = context.uc_mcontext.gregs;
    Registers registers;
    constexpr std::array kOrder{REG_RAX, REG_RCX, REG_RDX, REG_RBX, REG_RSP, REG_RBP, REG_RSI, REG_RDI,
                                REG_R8,  REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15};
    for (size_t i = 0; i < kOrder.size(); ++i) registers.general[i] = general[kOrder[i]];
    registers.rip = general[REG_RIP];
    registers.flags = static_cast<uint32_t>(general[REG_EFL]);
    // The code, g, f and stack segments share one register; the data segments are 0.
    const auto segments = static_cast<uint64_t>(general[REG_CSGSFS]);
    const auto segment = [&](int index) { return static_cast<uint16_t>(segments >> 16 * index); };
    registers.segments = {segment(0), 0, 0, segment(2), segment(1), segment(3)};
    if (const _libc_fpstate* fpu = context.uc_mcontext.fpregs) {
        registers.fpuControl = fpu->cwd;
        registers.fpuStatus = fpu->swd;
        registers.fpuTag = fpu->ftw;
        registers.fpuOpcode = fpu->fop;
        registers.fpuInstruction = fpu->rip;
        registers.fpuData = fpu->rdp;
        registers.mxcsr = fpu->mxcsr;
        registers.mxcsrMask = fpu->mxcr_mask;
        for (size_t i = 0; i < registers.x87.size(); ++i) {
            const auto& digits = fpu->_st[i].significand;
            registers.x87[i] = {digits[0] | uint32_t{digits[1]} << 16, digits[2] | uint32_t{digits[3]} << 16,
                                fpu->_st[i].exponent, 0};
        }
        for (size_t i = 0; i < registers.xmm.size(); ++i) {
            std::copy_n(fpu->_xmm[i].element, 4, registers.xmm[i].begin());
        }
    }
    return registers;
}

/// False when the thread's registers can't be had.
bool GetThreadRegisters(pid_t thread, Registers& registers) {
    user_regs_struct general{};
    if (ptrace(PTRACE_GETREGS, thread, nullptr, &general) != 0) return false;
    registers.general = {general.rax, general.rcx, general.rdx, general.rbx, general.rsp, general.rbp,
                         general.rsi, general.rdi, general.r8,  general.r9,  general.r10, general.r11,
                         general.r12, general.r13, general.r14, general.r15};
    registers.rip = general.rip;
    registers.flags = static_cast<uint32_t>(general.eflags);
    registers.segments = {static_cast<uint16_t>(general.cs), static_cast<uint16_t>(general.ds),
                          static_cast<uint16_t>(general.es), static_cast<uint16_t>(general.fs),
                          static_cast<uint16_t>(general.gs), static_cast<uint16_t>(general.ss)};
    if (user_fpregs_struct fpu{}; ptrace(PTRACE_GETFPREGS, thread, nullptr, &fpu) == 0) {
        registers.fpuControl = fpu.cwd;
        registers.fpuStatus = fpu.swd;
        registers.fpuTag = fpu.ftw;
        registers.fpuOpcode = fpu.fop;
        registers.fpuInstruction = fpu.rip;
        registers.fpuData = fpu.rdp;
        registers.mxcsr = fpu.mxcsr;
        registers.mxcsrMask = fpu.mxcr_mask;
        for (size_t i = 0; i < registers.x87.size(); ++i)
            std::copy_n(fpu.st_space + 4 * i, 4, registers.x87[i].begin());
        for (size_t i = 0; i < registers.xmm.size(); ++i)
            std::copy_n(fpu.xmm_space + 4 * i, 4, registers.xmm[i].begin());
    }
    return true;
}

/// An AMD64 CONTEXT record.
void WriteContext(CDumpFile& dump, const Registers& registers) {
    dump.WriteZeros(6 * sizeof(uint64_t));  // the home addresses of the parameters
    dump.Write(kContextFlags);
    dump.Write(registers.mxcsr);
    for (const uint16_t segment : registers.segments) dump.Write(segment);
    dump.Write(registers.flags);
    dump.WriteZeros(6 * sizeof(uint64_t));  // the debug registers
    for (const uint64_t value : registers.general) dump.Write(value);
    dump.Write(registers.rip);
    // The floating-point state as FXSAVE stores it in 64-bit mode.
    dump.Write(registers.fpuControl);
    dump.Write(registers.fpuStatus);
    dump.Write(static_cast<uint8_t>(registers.fpuTag));
    dump.Write(uint8_t{0});
    dump.Write(registers.fpuOpcode);
    dump.Write(registers.fpuInstruction);
    dump.Write(registers.fpuData);
    dump.Write(registers.mxcsr);
    dump.Write(registers.mxcsrMask);
    for (const auto& value : registers.x87) {
        for (const uint32_t word : value) dump.Write(word);
    }
    for (const auto& value : registers.xmm) {
        for (const uint32_t word : value) dump.Write(word);
    }
    dump.WriteZeros(96);
    // The vector registers and their control, and the last-branch records.
    dump.WriteZeros(26 * 16 + 6 * sizeof(uint64_t));
}

/// From just below the stack pointer up to the stack's top; nothing where no stack is found.
void FindStack(uint64_t stackPointer, DumpThread& thread) {
    const uint64_t low = stackPointer - std::min<uint64_t>(stackPointer, kRedZone);
    uint64_t start = 0, end = 0;
    ForEachMapping(g_dump.process, [&](const MemoryMapping& mapping) {
        if (end != 0 || !mapping.IsReadable()) return;
        // An overflowed stack's pointer stands in the guard below it.
        if (mapping.Contains(stackPointer) ||
            (mapping.start > stackPointer && mapping.start - stackPointer <= kGuardReach)) {
            start = std::max<uint64_t>(mapping.start, low);
            end = mapping.end;
        }
    });
    thread.stackStart = start;
    thread.stackSize = static_cast<uint32_t>(std::min<uint64_t>(end - start, kMaxStack));
}

void WriteThreads(CDumpFile& dump) {
    for (size_t i = 0; i < g_dump.threadCount; ++i) {
        DumpThread& thread = g_dump.threads[i];
        Registers registers;
        if (i == 0) {
            registers = GetContextRegisters(*g_dump.context);
        } else if (!GetThreadRegisters(thread.id, registers)) {
            continue;  // gone
        }
        thread.isListed = true;
        dump.Align(16);
        thread.contextRva = dump.GetPosition();
        WriteContext(dump, registers);
        FindStack(registers.GetStackPointer(), thread);
        // Readers take no bytes at position 0 for no memory, and any other position as a broken region.
        thread.stackRva = thread.stackSize > 0 ? dump.GetPosition() : 0;
        dump.WriteMemory(thread.stackStart, thread.stackSize);
    }
    dump.Align(4);
    const uint32_t position = dump.GetPosition();
    const auto count = std::count_if(g_dump.threads.begin(), g_dump.threads.begin() + g_dump.threadCount,
                                     [](const DumpThread& thread) { return thread.isListed; });
    dump.Write(static_cast<uint32_t>(count));
    for (size_t i = 0; i < g_dump.threadCount; ++i) {
        const DumpThread& thread = g_dump.threads[i];
        if (!thread.isListed) continue;
        dump.Write(static_cast<uint32_t>(thread.id));
        dump.WriteZeros(3 * sizeof(uint32_t));  // the suspend count, priority class and priority
        dump.Write(uint64_t{0});                // the thread environment block, which Linux doesn't have
        WriteMemoryRange(dump, thread.stackStart, thread.stackSize, thread.stackRva);
        WriteLocation(dump, kContextSize, thread.contextRva);
    }
    EndStream(dump, kThreadList, position);
}

/// The build id among the notes of the image mapped at `base`; empty when it has none.
std::span<const uint8_t> ReadBuildId(uintptr_t base, std::span<uint8_t, kMaxBuildId> id) {
    Elf64_Ehdr header{};
    if (!ReadWhole(base, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr)) {
        return {};
    }
    std::array<Elf64_Phdr, 32> segments{};
    const size_t count = std::min<size_t>(header.e_phnum, segments.size());
    if (ReadMemory(base + header.e_phoff, segments.data(), count * sizeof(Elf64_Phdr)) != count * sizeof(Elf64_Phdr)) {
        return {};
    }
    // The first loaded segment holds the file's first byte, which is mapped at `base`.
    const auto first = std::find_if(segments.begin(), segments.begin() + count,
                                    [](const Elf64_Phdr& segment) { return segment.p_type == PT_LOAD; });
    if (first == segments.begin() + count) return {};
    const uintptr_t bias = base - (first->p_vaddr - first->p_offset);
    for (size_t i = 0; i < count; ++i) {
        if (segments[i].p_type != PT_NOTE) continue;
        alignas(4) uint8_t notes[4096];
        const size_t size = ReadMemory(bias + segments[i].p_vaddr, notes, std::min(segments[i].p_filesz, sizeof notes));
        // Each note: the sizes of its name and of its description and its type, then both, each padded to 4 bytes.
        for (size_t at = 0; at + sizeof(Elf64_Nhdr) <= size;) {
            Elf64_Nhdr note{};
            std::memcpy(&note, notes + at, sizeof note);
            const size_t name = at + sizeof note;
            const size_t description = name + (note.n_namesz + 3) / 4 * 4;
            at = description + (note.n_descsz + 3) / 4 * 4;
            if (at > size) break;
            if (note.n_type == NT_GNU_BUILD_ID && std::string_view(reinterpret_cast<const char*>(notes + name),
                                                                   note.n_namesz) == std::string_view("GNU", 4)) {
                const size_t length = std::min<size_t>(note.n_descsz, id.size());
                std::copy_n(notes + description, length, id.begin());
                return id.first(length);
            }
        }
    }
    return {};
}

/// A module begins with its file's first page, when that holds an ELF image, and goes on while the file's later
/// parts follow (a later part may hold an image of its own as data).
void WriteModules(CDumpFile& dump) {
    static char path[PATH_MAX];
    size_t pathLength = 0;
    DumpModule* current = nullptr;
    ForEachMapping(g_dump.process, [&](const MemoryMapping& mapping) {
        if (!mapping.IsFile()) return;
        if (current && mapping.path == std::string_view(path, pathLength)) {
            current->size = mapping.end - current->base;
            return;
        }
        current = nullptr;
        std::array<char, 4> magic{};
        if (mapping.offset != 0 || g_dump.moduleCount == kMaxModules || !ReadWhole(mapping.start, magic) ||
            magic != std::array{'\177', 'E', 'L', 'F'} || mapping.path.size() > sizeof path) {
            return;
        }
        current = &g_dump.modules[g_dump.moduleCount++];
        pathLength = std::copy(mapping.path.begin(), mapping.path.end(), path) - path;
        *current = {.base = mapping.start, .size = mapping.end - mapping.start};
        current->nameRva = WriteString(dump, mapping.path);
        std::array<uint8_t, kMaxBuildId> id;
        if (const std::span<const uint8_t> buildId = ReadBuildId(mapping.start, id); !buildId.empty()) {
            dump.Align(4);
            current->buildIdRva = dump.GetPosition();
            current->buildIdSize = static_cast<uint32_t>(sizeof kBuildIdSignature + buildId.size());
            dump.Write(kBuildIdSignature);
            dump.WriteBytes(buildId);
        }
    });
    dump.Align(4);
    const uint32_t position = dump.GetPosition();
    dump.Write(static_cast<uint32_t>(g_dump.moduleCount));
    for (size_t i = 0; i < g_dump.moduleCount; ++i) {
        const DumpModule& module = g_dump.modules[i];
        dump.Write(module.base);
        dump.Write(static_cast<uint32_t>(std::min<uint64_t>(module.size, UINT32_MAX)));
        dump.Write(uint32_t{0});  // the checksum
        dump.Write(uint32_t{0});  // the time stamp, which an ELF image lacks
        dump.Write(module.nameRva);
        dump.WriteZeros(13 * sizeof(uint32_t));  // the version information, without its signature: none
        WriteLocation(dump, module.buildIdSize, module.buildIdRva);
        WriteLocation(dump, 0, 0);              // the miscellaneous record
        dump.WriteZeros(2 * sizeof(uint64_t));  // reserved
    }
    EndStream(dump, kModuleList, position);
}

/// The signal's number and code as the exception's code and flags, and the address that the kernel gives with a
/// fault; a signal that was sent has none.
void WriteException(CDumpFile& dump) {
    const siginfo_t& info = *g_dump.info;
    const uint32_t position = dump.GetPosition();
    dump.Write(static_cast<uint32_t>(g_dump.crashedThread));
    dump.Write(uint32_t{0});
    dump.Write(static_cast<uint32_t>(info.si_signo));
    dump.Write(static_cast<uint32_t>(info.si_code));
    dump.Write(uint64_t{0});  // no nested exception
    dump.Write(info.si_code > 0 ? reinterpret_cast<uint64_t>(info.si_addr) : uint64_t{0});
    dump.Write(uint32_t{0});  // the parameters: none
    dump.Write(uint32_t{0});
    dump.WriteZeros(kExceptionParameters * sizeof(uint64_t));
    WriteLocation(dump, kContextSize, g_dump.threads[0].contextRva);
    EndStream(dump, kException, position);
}

/// The stacks, and the code around the crashed instruction, which a debugger can show without the module's file.
void WriteMemoryList(CDumpFile& dump) {
    const uint64_t instruction = static_cast<uint64_t>(g_dump.context->uc_mcontext.gregs[REG_RIP]);
    uint64_t codeStart = 0, codeEnd = 0;
    ForEachMapping(g_dump.process, [&](const MemoryMapping& mapping) {
        if (!mapping.Contains(instruction) || !mapping.IsReadable()) return;
        codeStart = std::max<uint64_t>(mapping.start, instruction - std::min(instruction, kCodeAround));
        codeEnd = std::min<uint64_t>(mapping.end, instruction + kCodeAround);
    });
    const uint32_t code = dump.GetPosition();
    dump.WriteMemory(codeStart, codeEnd - codeStart);

    dump.Align(4);
    const uint32_t position = dump.GetPosition();
    const auto stacks = std::count_if(g_dump.threads.begin(), g_dump.threads.begin() + g_dump.threadCount,
                                      [](const DumpThread& thread) { return thread.isListed && thread.stackSize > 0; });
    dump.Write(static_cast<uint32_t>(stacks + (codeEnd > codeStart)));
    for (size_t i = 0; i < g_dump.threadCount; ++i) {
        const DumpThread& thread = g_dump.threads[i];
        if (thread.isListed && thread.stackSize > 0)
            WriteMemoryRange(dump, thread.stackStart, thread.stackSize, thread.stackRva);
    }
    if (codeEnd > codeStart) WriteMemoryRange(dump, codeStart, static_cast<uint32_t>(codeEnd - codeStart), code);
    EndStream(dump, kMemoryList, position);
}

void WriteLinuxMaps(CDumpFile& dump) {
    const uint32_t position = dump.GetPosition();
    if (const int map = OpenMemoryMap(g_dump.process); map >= 0) {
        uint8_t chunk[4096];
        for (ssize_t size; (size = read(map, chunk, sizeof chunk)) != 0;) {
            if (size < 0 && errno == EINTR) continue;
            if (size < 0) break;
            dump.WriteBytes({chunk, static_cast<size_t>(size)});
        }
        close(map);
    }
    EndStream(dump, kLinuxMaps, position);
}

bool WaitForStop(pid_t thread, int& status) {
    while (waitpid(thread, &status, __WALL) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFSTOPPED(status);
}

bool StopThread(pid_t id, DumpThread& thread) {
    if (ptrace(PTRACE_SEIZE, id, nullptr, nullptr) != 0) return false;
    int status = 0;
    if (ptrace(PTRACE_INTERRUPT, id, nullptr, nullptr) != 0 || !WaitForStop(id, status)) {
        ptrace(PTRACE_DETACH, id, nullptr, nullptr);
        return false;
    }
    thread = {.id = id, .isStopped = true};
    // Stopped by a signal's delivery rather than by the interruption.
    if (status >> 16 == 0) thread.pendingSignal = WSTOPSIG(status);
    return true;
}

/// Stops each thread of the process but the crashed one, which waits in its signal handler, and lists it.
void StopOtherThreads() {
    char path[32];
    constexpr std::string_view kFolder = "/proc/", kTasks = "/task";
    char* at = std::copy(kFolder.begin(), kFolder.end(), path);
    at = std::to_chars(at, path + sizeof path - kTasks.size() - 1, g_dump.process).ptr;
    *std::copy(kTasks.begin(), kTasks.end(), at) = '\0';
    const int folder = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    alignas(dirent64) char entries[4096];
    for (ssize_t size; (size = getdents64(folder, entries, sizeof entries)) > 0;) {
        for (ssize_t offset = 0; offset < size;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + offset);
            offset += entry->d_reclen;
            const std::string_view name = entry->d_name;
            pid_t id = 0;
            if (std::from_chars(name.begin(), name.end(), id).ptr != name.end() || id == g_dump.crashedThread ||
                g_dump.threadCount == kMaxThreads) {
                continue;
            }
            if (StopThread(id, g_dump.threads[g_dump.threadCount])) ++g_dump.threadCount;
        }
    }
    close(folder);
}

void LetThreadsGo() {
    for (size_t i = 1; i < g_dump.threadCount; ++i) {
        const DumpThread& thread = g_dump.threads[i];
        if (thread.isStopped) {
            ptrace(PTRACE_DETACH, thread.id, nullptr,
                   reinterpret_cast<void*>(static_cast<intptr_t>(thread.pendingSignal)));
        }
    }
}

/// 0, or the errno of the write that failed.
int WriteDump(int file, bool stopsOthers) {
    g_dump.threads[0] = {.id = g_dump.crashedThread};
    g_dump.threadCount = 1;
    g_dump.moduleCount = 0;
    if (stopsOthers) StopOtherThreads();
    CDumpFile dump(file);
    WriteHeader(dump);
    WriteSystemInfo(dump);
    WriteMiscInfo(dump);
    WriteThreads(dump);
    WriteModules(dump);
    WriteException(dump);
    WriteMemoryList(dump);
    LetThreadsGo();
    WriteLinuxMaps(dump);
    return dump.Finish();
}

/// The child waits until the crashed process lets it trace it, writes the dump, and answers 0 or the errno of the
/// write that failed.
[[noreturn]] void RunChild(int file, int go, int done) {
    // A crash of its own ends the child at once, and the crashed process says that the dump failed.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGABRT}) sigaction(signal, &action, nullptr);
    // The process it was forked from may keep the alarm's signal for itself, or blocked.
    sigaction(SIGALRM, &action, nullptr);
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarm, nullptr);
    ::alarm(kChildSeconds);

    char letter = 0;
    ssize_t read = 0;
    while ((read = ::read(go, &letter, 1)) < 0 && errno == EINTR) {
    }
    if (read != 1) _exit(1);
    // A system that won't let it read the process leaves it its own copy, taken when it was forked.
    if (uint8_t probe = 0; !ReadWhole(reinterpret_cast<uintptr_t>(&g_dump), probe)) g_dump.memorySource = getpid();
    const int error = WriteDump(file, true);
    [[maybe_unused]] const ssize_t written = write(done, &error, sizeof error);
    _exit(0);
}

/// The child that writes the dump while it does, or 0.
pid_t g_child = 0;

/// Reaps the child, waiting a second at most: one that the kernel holds (a read of memory that never comes) is left
/// behind.
void ReapChild(pid_t child) {
    for (int tries = 0; tries < 100; ++tries) {
        const pid_t reaped = waitpid(child, nullptr, WNOHANG);
        if (reaped == child || (reaped < 0 && errno != EINTR)) return;
        const timespec pause{.tv_sec = 0, .tv_nsec = 10'000'000};
        nanosleep(&pause, nullptr);
    }
}

/// What ReadAnswer gives for a child that ended without answering, and for one that didn't answer in time.
constexpr int kEnded = -1;
constexpr int kLate = -2;

/// The child's answer, waiting until `end` at most: the errno of its write, or kEnded or kLate.
int ReadAnswer(int done, time_t end) {
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec >= end) return kLate;
        pollfd answer{.fd = done, .events = POLLIN, .revents = 0};
        const int ready = poll(&answer, 1, static_cast<int>((end - now.tv_sec) * 1000));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return kLate;
        if (ready < 0) return kEnded;
        int error = 0;
        const ssize_t read = ::read(done, &error, sizeof error);
        if (read < 0 && errno == EINTR) continue;
        return read == sizeof error ? error : kEnded;
    }
}

/// 1 when a child wrote the dump, 0 when it failed to, with the errno of the write that failed in `error` (0 when the
/// child ended before it answered, -1 when it didn't answer in time), -1 when none could be started.
int WriteThroughChild(int file, int& error) {
    int go[2], done[2];
    if (pipe2(go, O_CLOEXEC) != 0) return -1;
    if (pipe2(done, O_CLOEXEC) != 0) {
        close(go[0]);
        close(go[1]);
        return -1;
    }
    // Unlike fork, it runs no handlers that may lock.
    const pid_t child = _Fork();
    if (child == 0) {
        close(go[1]);
        close(done[0]);
        RunChild(file, go[0], done[1]);
    }
    close(go[0]);
    close(done[1]);
    int result = -1;
    if (child > 0) {
        g_child = child;
        // Where only a process's ancestors may trace it.
        prctl(PR_SET_PTRACER, child, 0, 0, 0);
        // Without the letter the child ends at once, as the pipe closes.
        [[maybe_unused]] const ssize_t written = write(go[1], "1", 1);
        close(go[1]);
        // The child's alarm ends it in time, unless it is stopped or never gets to run; this ends it then.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const int answer = ReadAnswer(done[0], now.tv_sec + kChildSeconds + kChildGraceSeconds);
        if (answer < 0) kill(child, SIGKILL);
        error = answer == kLate ? -1 : std::max(answer, 0);
        result = answer == 0 ? 1 : 0;
        ReapChild(child);
        g_child = 0;
    } else {
        close(go[1]);
    }
    close(done[0]);
    return result;
}

}  // namespace

void PrepareMiniDump() {
    static bool prepared = false;
    const bool preparedBefore = std::exchange(prepared, true);
    ORMO_CHECK_MSG(!preparedBefore, "prepared twice");
    System& system = g_system;
    uname(&system.names);
    const utsname& names = system.names;
    char* at = system.description;
    for (const char* part : {names.sysname, " ", names.release, " ", names.version, " ", names.machine}) {
        at = std::copy_n(part, std::min(std::strlen(part), static_cast<size_t>(std::end(system.description) - at - 1)),
                         at);
    }
    *at = '\0';
    // "6.1.0-18-amd64": the major and minor versions and the build.
    const char* number = names.release;
    const char* const end = number + std::strlen(number);
    for (uint32_t& part : system.version) {
        number = std::from_chars(number, end, part).ptr;
        if (number == end || *number != '.') break;
        ++number;
    }
    system.processors = static_cast<uint8_t>(std::clamp<long>(sysconf(_SC_NPROCESSORS_ONLN), 0, UINT8_MAX));
    if (const auto leaf = ReadProcessorLeaf(0)) system.vendor = {leaf->ebx, leaf->edx, leaf->ecx};
    if (const auto leaf = ReadProcessorLeaf(1)) {
        system.processorVersion = leaf->eax;
        system.processorFeatures = leaf->edx;
        // The family, model and stepping, with their extensions where the base family calls for them.
        const uint32_t family = leaf->eax >> 8 & 0xF;
        const uint32_t model = leaf->eax >> 4 & 0xF;
        const bool isExtended = family == 0xF || family == 6;
        system.processorLevel = static_cast<uint16_t>(family + (family == 0xF ? leaf->eax >> 20 & 0xFF : 0));
        system.processorRevision =
            static_cast<uint16_t>((model | (isExtended ? leaf->eax >> 16 & 0xF : 0) << 4) << 8 | (leaf->eax & 0xF));
    }
    constexpr std::array<uint32_t, 3> kAmd{0x68747541, 0x69746E65, 0x444D4163};  // "AuthenticAMD"
    if (const auto leaf = ReadProcessorLeaf(0x80000001); leaf && system.vendor == kAmd) {
        system.amdFeatures = leaf->edx;
    }
}

void StopMiniDumpWriter() {
    if (g_child <= 0) return;
    kill(g_child, SIGKILL);
    ReapChild(std::exchange(g_child, 0));
}

bool WriteMiniDumpFile(int file, const siginfo_t& info, const ucontext_t& context, int& error) {
    g_dump.process = getpid();
    g_dump.memorySource = g_dump.process;
    g_dump.crashedThread = gettid();
    g_dump.info = &info;
    g_dump.context = &context;
    error = 0;
    const int result = WriteThroughChild(file, error);
    if (result < 0) error = WriteDump(file, false);
    return result < 0 ? error == 0 : result == 1;
}

}  // namespace platform
