/*
 * Reads and writes animation databases as XML. While parsing, the loader gathers properties in a
 * working entry or a pending record and adds the result to the database at the end tag; a
 * recordBlendData element carries everything in its attributes and is added at once. The saver
 * walks the finished lists, entries first and then records. Reading also loads the resources that
 * the entries name, while writing only copies their stored paths.
 */
#include "engine/anim/database/xdb_file.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/anim/database/anim_db.h"
#include "engine/anim/database/animation_slot.h"
#include "engine/core/xml/xml_number.h"
#include "engine/core/xml/xml_system.h"
#include "engine/core/xml/xml_writer.h"

namespace ormo {
namespace {

// A value outside these limits is refused, and one refusal makes LoadXdbFile return null: a
// blendTime of 12 rejects the whole file.
constexpr NumberRange kBlendTimes{0, 10, "seconds"};
/// -1 for none.
constexpr NumberRange kFrames{-1, 1'000'000, "frames"};

class CXdbLoader : public virtual IContentHandler {
public:
    CXdbLoader(IAnimDB& database, std::string_view fileName) : m_database(database), m_numbers(fileName) {}

    /// Whether a number of the file was refused, which has been logged.
    bool HasFailed() const { return m_numbers.HasFailed(); }

    void StartElement(std::string_view name, IAttrGroup& attrs) override {
        if (name == "animation") {
            // The name, path and flags stay those of the entry before, until a property replaces them.
            m_bInAnimation = true;
            // The root node starts afresh: after an entry with flags 1 and root node 5, one that
            // gives neither gets flags 1 and root node 0.
            m_pEntry->SetRootNode(0);
        } else if (name == "transition") {
            m_transition.emplace();
        } else if (name == "recordBlendData") {
            ReadBlendRecord(attrs);
        } else if (name == "property" && attrs.Has("name") && attrs.Has("value")) {
            // The open parent element decides who reads a property; outside both kinds it is
            // ignored.
            if (m_transition) ReadTransitionProperty(attrs.GetString("name"), attrs);
            if (m_bInAnimation) ReadEntryProperty(attrs.GetString("name"), attrs);
        }
    }

    void EndElement(std::string_view name) override {
        if (name == "animation") {
            // The database builds its own slot from these values. The path is the one left by
            // loading, not the text of the file.
            m_database.AddAnimation(m_pEntry->GetName(), m_pEntry->GetResourcePath(), m_pEntry->GetFlags(),
                                    m_pEntry->GetRootNode());
            m_bInAnimation = false;
        } else if (name == "transition" && m_transition) {
            m_database.GetTransitions().push_back(std::move(*m_transition));
            // Moving out leaves the optional filled, so without the reset the properties of a
            // later animation would still be taken for this record.
            m_transition.reset();
        }
    }

private:
    void ReadEntryProperty(std::string_view name, const IAttrGroup& attrs) {
        if (name == "flags") {
            m_pEntry->SetFlags(attrs.GetInt("value"));
        } else if (name == "rootNode") {
            m_pEntry->SetRootNode(attrs.GetInt("value"));
        } else {
            // Any other name is the animation's own, with its path as the value. Setting the path
            // loads the resource at once and passes on the flags held at that moment, so flags
            // that come later in the element don't reach it.
            m_pEntry->SetName(name);
            m_pEntry->SetResourcePath(attrs.GetString("value"));
        }
    }

    void ReadTransitionProperty(std::string_view name, const IAttrGroup& attrs) {
        // Properties left out keep the defaults of AnimTransition: a blend time of 0 and frames of
        // -1.
        if (name == "fromanim") m_transition->fromAnim = attrs.GetString("value");
        if (name == "toanim") m_transition->toAnim = attrs.GetString("value");
        if (name == "blendtime") m_transition->blendTime = m_numbers.Get("property", attrs, "value", kBlendTimes);
        if (name == "framestart") m_transition->frameStart = m_numbers.GetInt("property", attrs, "value", kFrames);
        if (name == "frameend") m_transition->frameEnd = m_numbers.GetInt("property", attrs, "value", kFrames);
    }

    void ReadBlendRecord(const IAttrGroup& attrs) {
        constexpr std::string_view kRequired[] = {"fromAnim", "toAnim", "blendTime", "frameStart", "frameEnd"};
        // A record that lacks one of the five is dropped without failing the load, whereas a
        // refused number fails it.
        if (!std::ranges::all_of(kRequired, [&](std::string_view name) { return attrs.Has(name); })) return;
        constexpr std::string_view kElement = "recordBlendData";
        m_database.GetTransitions().push_back({.blendTime = m_numbers.Get(kElement, attrs, "blendTime", kBlendTimes),
                                               .frameStart = m_numbers.GetInt(kElement, attrs, "frameStart", kFrames),
                                               .frameEnd = m_numbers.GetInt(kElement, attrs, "frameEnd", kFrames),
                                               .fromAnim = std::string(attrs.GetString("fromAnim")),
                                               .toAnim = std::string(attrs.GetString("toAnim"))});
    }

    IAnimDB& m_database;
    // One slot serves all entries in turn. It is of the loading kind, and it lets go of a resource
    // when the next path replaces it.
    OrmoPtr<CAnimationSlot> m_pEntry = CreateObject<CAnimationSlot>();
    bool m_bInAnimation = false;
    std::optional<AnimTransition> m_transition;
    CXmlNumbers m_numbers;
};

class CXdbSaver {
public:
    explicit CXdbSaver(IXmlWriter& writer) : m_writer(writer) {}

    /// Inside the root element.
    bool Write(const IAnimDB& database) {
        bool written = true;
        // The &= keeps going after a failure, so one bad entry doesn't stop the rest but still
        // makes the result false.
        for (uint32_t i = 0; i < database.GetAnimationCount(); ++i) written &= WriteEntry(*database.GetAnimation(i));
        for (uint32_t i = 0; i < database.GetTransitionCount(); ++i) written &= WriteRecord(*database.GetTransition(i));
        return written;
    }

private:
    /// The flags come first: the reader needs them when it loads the resource.
    bool WriteEntry(const IAnimationSlot& entry) {
        return m_writer.WriteStartElement(MakeElement("animation")) &&
               WriteProperty("flags", std::to_string(entry.GetFlags())) &&
               WriteProperty(entry.GetName(), entry.GetResourcePath()) &&
               WriteProperty("rootNode", std::to_string(entry.GetRootNode())) && m_writer.WriteEndElement();
    }

    bool WriteProperty(std::string_view name, std::string_view value) {
        const OrmoPtr<IElement> element = MakeElement("property");
        if (!element) return false;
        element->AddAttrString("name", name);
        element->AddAttrString("value", value);
        return m_writer.WriteElement(element);
    }

    bool WriteRecord(const AnimTransition& record) {
        const OrmoPtr<IElement> element = MakeElement("recordBlendData");
        if (!element) return false;
        element->AddAttrString("fromAnim", record.fromAnim);
        element->AddAttrString("toAnim", record.toAnim);
        element->AddAttrFloat("blendTime", record.blendTime);
        element->AddAttrInt("frameStart", record.frameStart);
        element->AddAttrInt("frameEnd", record.frameEnd);
        return m_writer.WriteElement(element);
    }

    IXmlWriter& m_writer;
};

}  // namespace

OrmoPtr<IAnimDB> LoadXdbFile(std::string_view fileName) {
    const OrmoPtr<IAnimDB> database = CreateObject<CAnimDB>();
    if (!database) return nullptr;
    database->SetName(fileName);
    const auto loader = CreateObject<CXdbLoader>(*database, fileName);
    // Refusals are collected during the parse, so they can be judged only after it.
    return loader && ParseXmlFile(fileName, *loader) && !loader->HasFailed() ? database : nullptr;
}

bool SaveXdbFile(const IAnimDB& database, std::string_view fileName) {
    return SaveXmlFile(fileName, "xdb", [&](IXmlWriter& writer) { return CXdbSaver(writer).Write(database); });
}

}  // namespace ormo
