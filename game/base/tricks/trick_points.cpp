/*
 * Compares score tables that a file has already filled with the trick table, and reports a trick
 * whose points or paid bonus are missing. Both checks walk the trick table, not the file, so a
 * newly added trick is covered without a change here.
 */
#include "game/base/tricks/trick_points.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/io/text.h"
#include "game/base/data/name_tables.h"
#include "game/base/data/xml_loader.h"
#include "game/base/tricks/trick_table.h"

namespace zb_skateboarding {

void CheckTrickPoints(const ScoreTables& tables, std::string_view fileName) {
    // The report's text holds only the trick, so this scope has to supply the file's name and must
    // outlive the loop.
    const CXmlDocumentScope scope{std::string(fileName)};
    for (const TrickInfo& trick : GetTricks()) {
        if (tables.points.Find(trick.id)) continue;
        const std::string_view id = GetTrickIdName(trick.id);
        // A string_view need not end in a null, so the length goes along as the precision, which
        // has to be an int.
        ReportXmlFault(Format("the trick \"%.*s\" (%.*s) has no \"score\" element, and would score nothing.",
                              static_cast<int>(trick.name.size()), trick.name.data(), static_cast<int>(id.size()),
                              id.data()));
    }
}

void CheckTrickBonuses(const ScoreTables& tables, std::string_view fileName) {
    const CXmlDocumentScope scope{std::string(fileName)};
    constexpr TrickFamily kHeldFamilies[] = {kGrab, kDoubleGrab, kManual, kGrind, kLip};
    for (const TrickInfo& trick : GetTricks()) {
        // The spin is picked by its id because it pays by the half turn, not for being held. A
        // kFlip trick without a bonus is passed over, while a kGrab trick without one is reported.
        const bool paid =
            trick.id == SKATER_OLLIE_SPIN || std::ranges::find(kHeldFamilies, trick.family) != std::end(kHeldFamilies);
        if (!paid || tables.bonus.Find(trick.id)) continue;
        const std::string_view id = GetTrickIdName(trick.id);
        ReportXmlFault(
            Format("the trick \"%.*s\" (%.*s) has no \"bonus\" in its \"score\" element, which the score pays.",
                   static_cast<int>(trick.name.size()), trick.name.data(), static_cast<int>(id.size()), id.data()));
    }
}

}  // namespace zb_skateboarding
