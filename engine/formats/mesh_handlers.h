/// The handlers of level worlds and models.
///
/// A material's texture is looked for in the current texture dictionary, which the file's own dictionaries join, and
/// then as an image in the graphics core's texture path or, without one, in the texture folder next to the file.
/// Of several worlds or clumps in one file only the last counts.
#pragma once

#include <string>

#include "engine/core/system/registry.h"
#include "engine/core/system/worker_pool.h"
#include "engine/resource/format_handler.h"

namespace ormo {

class IMeshHandler : public virtual IResourceFormatHandler {
public:
    /// The folder, next to a file, that holds its texture images; "textures" at first.
    virtual void SetTextureFolder(std::string_view folder) = 0;
    virtual const std::string& GetTextureFolder() const = 0;
};

class CMeshHandler : public CFormatHandler, public virtual IMeshHandler {
public:
    void SetTextureFolder(std::string_view folder) override { m_strTextureFolder = folder; }
    const std::string& GetTextureFolder() const override { return m_strTextureFolder; }
    /// Where a file's textures are made while it is read; without a pool each is made when it is asked for. Set
    /// before loads begin: a load on another thread reads it.
    void SetWorkers(OrmoPtr<CWorkerPool> workers) { m_pWorkers = std::move(workers); }
    CWorkerPool* GetWorkers() const { return m_pWorkers.Get(); }

protected:
    using CFormatHandler::CFormatHandler;

private:
    std::string m_strTextureFolder = "textures";
    OrmoPtr<CWorkerPool> m_pWorkers;
};

/// Yields an IBsp.
class CBspHandler : public CMeshHandler {
public:
    static constexpr SystemId kSystemId = kSystemBspHandler;

    CBspHandler() : CMeshHandler("bsp") {}

    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
};

/// Yields an IBlendDff, with one more level of detail for each of the graphics core's variant names that has a file.
class CDffHandler : public CMeshHandler {
public:
    static constexpr SystemId kSystemId = kSystemDffHandler;

    CDffHandler() : CMeshHandler("dff") {}

    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
};

}  // namespace ormo
