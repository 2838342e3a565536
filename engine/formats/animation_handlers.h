/// The format handlers of animation files.
#pragma once

#include "engine/core/system/registry.h"
#include "engine/resource/format_handler.h"

namespace ormo {

/// Yields the first animation chunk of a file as an IHierarchicalAnimationData.
class CAnmHandler : public CFormatHandler {
public:
    static constexpr SystemId kSystemId = kSystemAnmHandler;

    CAnmHandler() : CFormatHandler("anm") {}

    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
};

/// Yields and saves an IAnimDB in XML. A database can't be cloned, so it stays out of the cache.
class CXdbHandler : public CFormatHandler {
public:
    static constexpr SystemId kSystemId = kSystemXdbHandler;

    CXdbHandler() : CFormatHandler("xdb") {}

    /// Moves the resource manager's base path to the file's folder, against which the paths inside it resolve.
    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
    [[nodiscard]] bool Save(IResource* resource, std::string_view name) override;
};

/// Claims the extension of binary databases, for which there is no format.
class CAdbHandler : public CFormatHandler {
public:
    static constexpr SystemId kSystemId = kSystemAdbHandler;

    CAdbHandler() : CFormatHandler("adb") {}

    OrmoPtr<IResource> Load(std::string_view, IByteSeq*) override { return nullptr; }
};

}  // namespace ormo
