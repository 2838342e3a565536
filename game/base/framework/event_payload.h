/// What a framework event carries as its first object.
#pragma once

#include <memory>

#include "engine/core/object/object.h"

namespace sbcore {

class CSBEventPayloadBase {
public:
    virtual ~CSBEventPayloadBase() = default;
};

class CSBEventPayloadContainer : public virtual ormo::IObject {
public:
    explicit CSBEventPayloadContainer(std::unique_ptr<CSBEventPayloadBase> payload) : m_payload(std::move(payload)) {}

    /// Null when the payload is no T.
    template <class T>
    T* Get() const {
        return dynamic_cast<T*>(m_payload.get());
    }

private:
    std::unique_ptr<CSBEventPayloadBase> m_payload;
};

}  // namespace sbcore
