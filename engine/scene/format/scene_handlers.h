/// The handlers of scene files, which yield and save an IObjectSceneFile. The object warehouse registers them.
#pragma once

#include <string_view>

#include "engine/core/system/registry.h"
#include "engine/scene/file/iscene_handler.h"

namespace ormo {

class CSceneHandler : public CFormatHandler, public virtual ISceneHandler {
public:
    void SetLoadParams(IEventReceiver* receiver, float step) override;

protected:
    explicit CSceneHandler(const char* extension) : CFormatHandler(extension) {}

    OrmoPtr<IEventReceiver> m_progressReceiver;
    float m_fProgressStep = kDefaultProgressStep;
};

/// The XML form. A file that is missing is looked for as "osb".
class COsfHandler : public CSceneHandler {
public:
    static constexpr SystemId kSystemId = kSystemOsfHandler;

    COsfHandler() : CSceneHandler("osf") {}

    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
    [[nodiscard]] bool Save(IResource* resource, std::string_view name) override;
};

/// The binary form, which has no regions and no templates: it holds the loaded objects, each of them whole.
class COsbHandler : public CSceneHandler {
public:
    static constexpr SystemId kSystemId = kSystemOsbHandler;

    COsbHandler() : CSceneHandler("osb") {}

    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
    [[nodiscard]] bool Save(IResource* resource, std::string_view name) override;
};

}  // namespace ormo
