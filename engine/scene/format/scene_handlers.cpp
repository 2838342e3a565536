/*
 * Connects the XML and binary scene formats to the resource system. Both handlers make a new
 * loader for a load and pass it the progress settings that SetLoadParams left in the handler, so
 * these have to be set before Load.
 */
#include "engine/scene/format/scene_handlers.h"

#include "engine/core/io/path.h"
#include "engine/core/io/stream_manager.h"
#include "engine/core/xml/xml_writer.h"
#include "engine/resource/chunks/chunk_stream.h"
#include "engine/scene/format/osb_format.h"
#include "engine/scene/format/osf_loader.h"
#include "engine/scene/format/scoped_base_path.h"
#include "engine/scene/format/xml_elements.h"

namespace ormo {

void CSceneHandler::SetLoadParams(IEventReceiver* receiver, float step) {
    m_progressReceiver = receiver;
    m_fProgressStep = step;
}

OrmoPtr<IResource> COsfHandler::Load(std::string_view name, IByteSeq* contents) {
    if (contents || GetSystemPtr<CStreamManager>()->OpenStream(name)) {
        return COsfLoader().Load(name, m_progressReceiver, m_fProgressStep, contents);
    }
    // LoadBinaryTwin takes no progress settings, so they are lent to the binary handler for this
    // one load. Resetting them afterwards keeps later binary loads from reporting to this
    // receiver.
    const auto binaryHandler = GetSystemPtr<COsbHandler>();
    binaryHandler->SetLoadParams(m_progressReceiver, m_fProgressStep);
    const OrmoPtr<IResource> scene = LoadBinaryTwin(name);
    binaryHandler->SetLoadParams(nullptr, kDefaultProgressStep);
    return scene;
}

bool COsfHandler::Save(IResource* resource, std::string_view name) {
    const auto scene = QueryPtr<IObjectSceneFile>(resource);
    return scene && SaveXmlFile(name, "osf", [&](IXmlWriter& writer) {
               const std::string folder = GetPathDirectory(name);
               bool written = true;
               // With &= a failed write doesn't skip the rest, but the result stays false.
               for (const auto& region : *scene->GetRegions()) written &= region->WriteXml(writer, folder);
               for (const auto& group : *scene->GetGroups()) written &= group->WriteXml(writer);
               return written;
           });
}

OrmoPtr<IResource> COsbHandler::Load(std::string_view name, IByteSeq* contents) {
    return COsbLoader().Load(name, m_progressReceiver, m_fProgressStep, contents);
}

bool COsbHandler::Save(IResource* resource, std::string_view name) {
    const auto scene = QueryPtr<IObjectSceneFile>(resource);
    CByteWriter image;
    // The image is finished in memory first, so a component that has no record means that no file
    // is written.
    return scene && WriteOsbImage(*scene, image) && SaveStreamAsFile(image.GetBytes(), name);
}

}  // namespace ormo
