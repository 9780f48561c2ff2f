#pragma once

#include "services/Singleton.h"
#include "ui/ReflectionExtension.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine {

// The named data sources that text bindings read from. The scene lists its sources in
// prepareBind; they are registered when the manager is made.
class DataBindManager : public Singleton<DataBindManager> {
    TAVRINE_TYPE(DataBindManager)

public:
    struct BindEntry {
        std::string name;
        Component* script = nullptr;
    };
    std::vector<BindEntry> prepareBind;

    // A name that is already registered keeps its first source.
    void AddData(const std::string& name, Reflected data);
    void RemoveData(std::string_view name);
    void Clear();
    // The source, or none (also once a component source was destroyed).
    Reflected Get(std::string_view name) const;

protected:
    void Awake() override;

private:
    struct Source {
        Reflected data;
        // Set for sources that are scene objects, so a destroyed one reads as none.
        std::weak_ptr<LifeTag> life;
        bool scoped = false;
    };
    std::map<std::string, Source, std::less<>> mDataDict;
};

} // namespace tavrine
