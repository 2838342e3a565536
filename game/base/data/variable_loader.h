/// Variables files: XML whose "variable" elements set bound members by name, with a type and a unit.
///
///     CVariableParser& variables = loader->GetVariables();
///     variables.Bind("m_fGravity", m_fGravity);
///     loader->LoadVariablesFile(path);
///
/// An element whose name is not bound, or whose type is not that of its member, is ignored. A number is read by the
/// rule of its file (see `CXmlTag::ReadFloat`): in the game's data one that doesn't read as its type, isn't finite, or
/// lies outside its member's range is a fatal error that names the file and the variable, as is a data file that sets
/// none of the bound members; in a player's file such a number leaves its member as it was, and is said. A skill set's
/// skills run from 0 to `kMaxSkill`, and a score's points and bonus are not negative.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/container/sorted_vector_map.h"
#include "game/base/data/xml_loader.h"

namespace zb_skateboarding {

/// A goodie's name and text, for while it is locked and for afterwards.
struct GoodieTexts {
    std::vector<std::string> locked;
    std::vector<std::string> unlocked;
};

class CVariableParser {
public:
    /// "scalar", "uint" (either sign), "string", "bool", "vector3", "skillset", "bio" or "levelDesc", and "Goodie".
    /// The two kinds of vector are appended to.
    using Member = std::variant<float*, uint32_t*, int32_t*, std::string*, bool*, CVector3*, std::vector<float>*,
                                std::vector<std::string>*, GoodieTexts*>;

    /// What a scalar or a vector's components may be, after the conversion of their unit; what a uint's number may be
    /// as it is written.
    struct Range {
        float lowest = -std::numeric_limits<float>::max();
        float highest = std::numeric_limits<float>::max();
    };

    /// `member` must outlive the binding, which replaces an earlier one of that name.
    template <class T>
    void Bind(std::string_view name, T& member) {
        m_members[name] = &member;
        m_ranges.Erase(name);
    }
    template <class T>
    void Bind(std::string_view name, T& member, Range range) {
        Bind(name, member);
        m_ranges[name] = range;
    }
    /// A scalar or vector member of `Owner` that a file tunes, with its name there and its range (a vector's for each
    /// component), for a table of them.
    template <class Owner>
    struct Tunable {
        const char* name;
        std::variant<float Owner::*, CVector3 Owner::*> member;
        Range range;
    };
    /// Binds each row of `table` to its member of `owner`, which must outlive the bindings.
    template <class Owner, size_t kRows>
    void Bind(Owner& owner, const Tunable<Owner> (&table)[kRows]) {
        for (const Tunable<Owner>& row : table)
            std::visit([&](auto member) { Bind(row.name, owner.*member, row.range); }, row.member);
    }
    void Unbind(std::string_view name) {
        m_members.Erase(name);
        m_ranges.Erase(name);
    }
    [[nodiscard]] bool IsEmpty() const { return m_members.IsEmpty(); }
    /// After each load the callbacks run in order, until one answers false.
    void AddPostLoadCallback(std::function<bool()> callback) { m_callbacks.push_back(std::move(callback)); }

    /// True when the element set a bound member.
    [[nodiscard]] bool Parse(const CXmlTag& variable) const;
    void RunPostLoadCallbacks() const;

private:
    SortedVectorMap<std::string, Member> m_members;
    SortedVectorMap<std::string, Range> m_ranges;
    std::vector<std::function<bool()>> m_callbacks;
};

/// A data file's "score" elements also fill the application's score tables; a saved document's and a player's file's
/// are ignored.
class CVariableLoader : public CXMLLoader {
public:
    CVariableParser& GetParser() { return m_parser; }

    /// With a section, only what stands inside the elements of that name is read.
    [[nodiscard]] bool LoadFile(std::string_view fileName, std::string_view section = {});
    [[nodiscard]] bool LoadBuffer(std::string_view text, std::string_view section = {});
    /// A file of the player's, which may be damaged. False for a damaged one, which is reported (see `ReportProblem`)
    /// and may have half filled the bound members. A bad number costs only itself, and the file is not damaged for it.
    [[nodiscard]] bool LoadUserFile(std::string_view fileName);

    void EndElement(std::string_view name) override;

private:
    [[nodiscard]] bool Load(bool (*parse)(IContentHandler&, std::string_view), std::string_view source,
                            std::string_view section, bool readsScores);
    void OnElement(const CXmlTag& tag) override;

    CVariableParser m_parser;
    std::string m_section;
    bool m_insideSection = false;
    bool m_readsScores = false;
    bool m_requiresValues = false;
    int32_t m_depth = 0;
    int32_t m_taken = 0;  ///< variables set and scores read by this load
};

}  // namespace zb_skateboarding
