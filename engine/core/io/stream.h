/// What all streams share: a position, and every way of reading and seeking in terms of `ReadAt` and `GetSize`.
#pragma once

#include "engine/core/io/istream.h"

namespace ormo {

/// Read-only, and backed by no disk file, unless a subclass says otherwise.
class CStream : public virtual IStream {
public:
    [[nodiscard]] bool ReadSeq(IByteSeq* bytes, uint32_t count) override;
    uint32_t Read(void* destination, uint32_t size, uint32_t count) override;
    [[nodiscard]] bool ReadLine(IByteSeq* line) override;
    uint32_t Write(const void*, uint32_t) override { return 0; }
    [[nodiscard]] bool WriteSeq(const IByteSeq*) override { return false; }
    [[nodiscard]] bool Flush() override { return true; }
    [[nodiscard]] bool Seek(uint32_t offset, SeekOrigin origin) override;
    [[nodiscard]] bool SeekSigned(int32_t offset, SeekOrigin origin) override;
    uint32_t GetPosition() const override { return m_uPosition; }
    std::FILE* GetHandle() const override { return nullptr; }
    uint32_t GetFileOffset() const override { return 0; }
    [[nodiscard]] bool IsAsync() const override { return false; }

protected:
    uint32_t GetRemaining() const { return GetSize() - m_uPosition; }

    /// The part of `destination` that a read from `position` can fill.
    std::span<uint8_t> ClipToSize(uint32_t position, std::span<uint8_t> destination) const;

    /// Where a seek would lead, possibly outside the stream. Nothing for an unknown origin.
    std::optional<int64_t> GetSeekTarget(int64_t offset, SeekOrigin origin) const;
    /// False, staying put, without a target or with one outside the stream.
    [[nodiscard]] bool MoveTo(std::optional<int64_t> target);

private:
    uint32_t m_uPosition = 0;
};

/// A stream that reads through another, which it keeps alive.
class CLayeredStream : public CStream {
public:
    uint32_t GetSize() const override { return m_pSource ? m_pSource->GetSize() : 0; }
    std::FILE* GetHandle() const override { return m_pSource ? m_pSource->GetHandle() : nullptr; }
    uint32_t GetFileOffset() const override { return m_pSource ? m_pSource->GetFileOffset() : 0; }
    [[nodiscard]] bool IsAsync() const override { return m_pSource && m_pSource->IsAsync(); }

protected:
    /// Also moves to position 0.
    void SetSource(IStream* source);
    uint32_t ReadSource(uint32_t position, std::span<uint8_t> destination);

private:
    OrmoPtr<IStream> m_pSource;
};

}  // namespace ormo
