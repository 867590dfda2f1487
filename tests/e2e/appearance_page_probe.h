// Where the stand-in appearance page records how it was started.
#pragma once

namespace probe {

constexpr wchar_t kKey[] = L"Software\\OrvantaTests";
constexpr wchar_t kStartedWith[] = L"AppearancePageStartedWith";

}  // namespace probe
