/// Animation databases as XML:
///
///     <xdb>
///       <animation>
///         <property name="flags" value="0"/>
///         <property name="walk" value="walk.anm"/>
///         <property name="rootNode" value="0"/>
///       </animation>
///       <recordBlendData fromAnim="walk" toAnim="run" blendTime="0.25" frameStart="-1" frameEnd="-1"/>
///     </xdb>
///
/// Older files give a record as a "transition" element with lower-case properties; that form is only read.
#pragma once

#include <string_view>

#include "engine/core/object/object.h"

namespace ormo {

class IAnimDB;

/// Null when the file doesn't parse. Incomplete elements are skipped. Each entry's resource is loaded on the way, and
/// its path becomes that resource's name: empty when it didn't load.
OrmoPtr<IAnimDB> LoadXdbFile(std::string_view fileName);
[[nodiscard]] bool SaveXdbFile(const IAnimDB& database, std::string_view fileName);

}  // namespace ormo
