/*
 * Runs the shared SettingsStore tests against a backend held wholly in memory, and checks that a
 * failed key creation writes nothing. MemoryBackend carries out each StoreBackend operation on one
 * MemoryRegistry, using its keyExists flag and its map of values. MakeMemoryBackend is the factory
 * passed to the suite instantiation.
 */
#include "settings/settings.h"
#include "store_backend.h"

namespace {

class MemoryBackend : public StoreBackend {
  public:
    reg::Registry& Registry() override { return registry_; }
    void RemoveKey() override {
        registry_.keyExists = false;
        registry_.values.clear();
    }
    // Writing any value also marks the key as present; RemoveKey clears both the flag and the
    // values.
    void SetRaw(const char* name, reg::ValueType type, const std::vector<uint8_t>& bytes) override {
        registry_.keyExists = true;
        registry_.values[name] = {type, bytes};
    }
    void Remove(const char* name) override { registry_.values.erase(name); }
    // An unknown name gives nullopt rather than an empty value.
    std::optional<reg::StoredValue> GetRaw(const char* name) override {
        auto it = registry_.values.find(name);
        if (it == registry_.values.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::string> ValueNames() override {
        std::vector<std::string> names;
        for (const auto& entry : registry_.values) names.push_back(entry.first);
        return names;
    }

  private:
    reg::MemoryRegistry registry_;
};

std::unique_ptr<StoreBackend> MakeMemoryBackend() {
    return std::make_unique<MemoryBackend>();
}

INSTANTIATE_TEST_SUITE_P(InMemory, SettingsStore, ::testing::Values(&MakeMemoryBackend));

// A key that cannot be created leaves the settings in memory and writes nothing.
TEST(MemoryRegistry, FailedCreateWritesNothing) {
    reg::MemoryRegistry registry;
    registry.failWrites = true;
    settings::Settings block = settings::DefaultSettings();
    block.HFormat = 1;
    settings::Write(registry, block, ~0u);
    EXPECT_TRUE(registry.values.empty());
    EXPECT_EQ(block.HFormat, 1u);
}

}  // namespace
