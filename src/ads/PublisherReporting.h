#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavrine {

// One field of a publisher message: a text or a whole number.
struct PublisherField {
    std::string key;
    std::variant<std::string, int64_t> value;
};

// The publisher's own reporting service, driven by whole messages (its fields in order, posted under
// an event id and a sub id). Installed like the analytics service; the built-in one writes JSON lines
// to the analytics sink. Main thread.
class PublisherReporting {
public:
    virtual ~PublisherReporting() = default;

    static std::shared_ptr<PublisherReporting> Current();
    // Null puts the built-in one back.
    static void Install(std::shared_ptr<PublisherReporting> reporting);

    virtual void PostMessage(std::string_view eventId, std::string_view subId,
                             const std::vector<PublisherField>& fields) = 0;
};

} // namespace tavrine
