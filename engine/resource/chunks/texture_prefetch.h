/// The textures that a file names, made on the workers while the file is read, so that decoding their images and
/// making their mipmaps run beside the rest of the load.
///
/// While one lives, `ReadTextureAhead` takes from it the texture that `kit::ReadTexture` would read and make, when it
/// was looked for under the same image path; so the result and its errors are the same, only ready sooner. The files
/// are read on the caller's thread, in the order in which the file names them, and each texture's mipmaps are made
/// for its first upload. A texture that the file names but nothing asks for is made in vain, and let go.
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kit {
class CTexture;
}

namespace ormo {

class CWorkerPool;

class CTexturePrefetch {
public:
    /// Looks through `bytes`, a whole file of chunks, for textures that the current dictionary lacks, and starts on
    /// them with the current image path on `workers`. Without a pool, or with one whose jobs would run on this thread
    /// anyway, it starts on none: each is then read when it is asked for, and none in vain. Only one on each thread is
    /// in effect: the last one made.
    CTexturePrefetch(std::span<const uint8_t> bytes, CWorkerPool* workers);
    CTexturePrefetch(const CTexturePrefetch&) = delete;
    CTexturePrefetch& operator=(const CTexturePrefetch&) = delete;
    ~CTexturePrefetch();

    /// The number of textures started on.
    size_t GetCount() const { return m_jobs.size(); }

private:
    struct Job {
        std::string folders;
        std::string name;
        std::string maskName;
        bool mipmaps = false;
        std::shared_future<std::shared_ptr<kit::CTexture>> texture;
    };

    friend std::shared_ptr<kit::CTexture> ReadTextureAhead(std::string_view name, std::string_view maskName,
                                                           bool mipmaps);
    /// Waits for the one made for that lookup and gives it up; nothing when none was started.
    std::optional<std::shared_ptr<kit::CTexture>> Take(std::string_view name, std::string_view maskName, bool mipmaps);

    std::vector<Job> m_jobs;
    CTexturePrefetch* m_pPrevious;
};

/// What `kit::ReadTexture(name, maskName, mipmaps)` gives, taken from the thread's prefetch when it has it.
std::shared_ptr<kit::CTexture> ReadTextureAhead(std::string_view name, std::string_view maskName, bool mipmaps);

}  // namespace ormo
