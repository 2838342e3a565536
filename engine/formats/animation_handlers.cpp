/*
 * Connects animation files to the resource system. One handler reads a single chunk through the
 * shared chunk reader, the other passes XML databases to the xdb loader and writer.
 */
#include "engine/formats/animation_handlers.h"

#include "engine/anim/database/ianim_db.h"
#include "engine/anim/database/xdb_file.h"
#include "engine/core/io/path.h"
#include "engine/formats/asset_readers.h"
#include "engine/render/animation/ihierarchical_animation.h"
#include "engine/resource/chunks/chunk_stream.h"
#include "engine/resource/resource_manager.h"

namespace ormo {

OrmoPtr<IResource> CAnmHandler::Load(std::string_view name, IByteSeq*) {
    std::optional<CFileReader> file = OpenFileAsRwStream(name);
    if (!file) return nullptr;
    return StreamReadChunk(*file, kChunkAnimation, [&](CByteReader& body) { return ReadAnimationChunk(body, name); });
}

OrmoPtr<IResource> CXdbHandler::Load(std::string_view name, IByteSeq*) {
    // Has to precede LoadXdbFile, and nothing here restores the former path afterwards.
    if (const auto resources = GetSystemPtr<CResourceManager>()) resources->SetBasePath(GetPathDirectory(name));
    return LoadXdbFile(name);
}

bool CXdbHandler::Save(IResource* resource, std::string_view name) {
    // A null query result makes the save false before a file is touched.
    const auto database = QueryPtr<IAnimDB>(resource);
    return database && SaveXdbFile(*database, name);
}

}  // namespace ormo
