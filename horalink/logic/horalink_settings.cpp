/*
 * Describes Horalink's values as a table of three rows: the server index and the two transparency
 * rows. The defaults, the table itself and the pair store are all built from that table.
 */
#include "horalink/logic/horalink_settings.h"

#include <cstddef>

namespace horalink {
namespace {

// Both transparency rows locate the pair by this one offset into the block.
constexpr size_t kPairOffset = offsetof(HoralinkSettings, transparency);

// Every row and the pair store are given the same group, kHoralinkValues.
constexpr settings::SettingRow kRows[] = {
    {"NISTidx", reg::ValueType::Dword, 4, 4, kHoralinkValues, 0, nullptr,
     offsetof(HoralinkSettings, NISTidx), sizeof(int32_t)},
    transparency::TransRow(kPairOffset, kHoralinkValues),
    transparency::TrackRow(kPairOffset, kHoralinkValues, kDefaultTrack),
};

static_assert(settings::AllRowsFitFields(kRows),
              "every field holds what is read into it and written from it");

}  // namespace

settings::SettingTable HoralinkSettingTable() {
    return {kRows, sizeof kRows / sizeof kRows[0]};
}

HoralinkSettings DefaultHoralinkSettings() {
    // Value-initialised, so any field a row does not set stays zero.
    HoralinkSettings block{};
    settings::ApplyDefaults(HoralinkSettingTable(), &block);
    return block;
}

transparency::PairStore HoralinkPairStore(reg::Registry& registry, HoralinkSettings& block) {
    return {&registry, HoralinkSettingTable(), &block, kHoralinkValues, &block.transparency};
}

}  // namespace horalink
