/// Variables files: XML whose "variable" elements set bound members by name, with a type and a unit.
///
///     CVariableParser& variables = loader->GetVariables();
///     variables.Bind("m_fGravity", m_fGravity);
///     loader->LoadVariablesFile(path);
///
/// An element whose name is not bound, or whose type is not that of its member, is ignored.
#pragma once

#include <functional>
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

    /// `member` must outlive the binding, which replaces an earlier one of that name.
    template <class T>
    void Bind(std::string_view name, T& member) {
        m_members[name] = &member;
    }
    void Unbind(std::string_view name) { m_members.Erase(name); }
    /// After each load the callbacks run in order, until one answers false.
    void AddPostLoadCallback(std::function<bool()> callback) { m_callbacks.push_back(std::move(callback)); }

    void Parse(const CXmlTag& variable) const;
    void RunPostLoadCallbacks() const;

private:
    SortedVectorMap<std::string, Member> m_members;
    std::vector<std::function<bool()>> m_callbacks;
};

/// A data file's "score" elements also fill the application's score tables; a saved document's and a player's file's
/// are ignored.
class CVariableLoader : public CXMLLoader {
public:
    CVariableParser& GetParser() { return m_parser; }

    /// With a section, only what stands inside the elements of that name is read.
    bool LoadFile(std::string_view fileName, std::string_view section = {});
    bool LoadBuffer(std::string_view text, std::string_view section = {});
    /// A file of the player's, which may be damaged. False for a damaged one, which is reported (see `ReportProblem`)
    /// and may have half filled the bound members.
    bool LoadUserFile(std::string_view fileName);

    void EndElement(std::string_view name) override;

private:
    bool Load(bool (*parse)(IContentHandler&, std::string_view), std::string_view source, std::string_view section,
              bool readsScores);
    void OnElement(const CXmlTag& tag) override;

    CVariableParser m_parser;
    std::string m_section;
    bool m_insideSection = false;
    bool m_readsScores = false;
};

}  // namespace zb_skateboarding
