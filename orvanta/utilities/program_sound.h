// The short sounds the program plays from its own WAVE resources before an
// action; they play on while the action runs.
#pragma once

#include "program/on_demand_libraries.h"

namespace utilities {

inline void PlayProgramSound(WORD waveResource) {
    ondemand::PlaySoundA(MAKEINTRESOURCEA(waveResource), GetModuleHandleA(nullptr),
                         SND_RESOURCE | SND_ASYNC);
}

}  // namespace utilities
