#pragma once

#include "clocktext/system_figures.h"

namespace clocktext {

class Win32SystemFigures : public SystemFigures {
  public:
    LocalTime LocalNow() override;
    uint64_t AvailablePhysicalMemory() override;
    uint64_t FreeBytesOnDrive(const char* root) override;

    // Drives once found fixed are not asked their type again until this is
    // called (on WM_DEVICECHANGE). A fixed drive that goes away fails the
    // free space query and reads as 0, as a missing drive does.
    void ForgetDriveTypes() { fixedDrives_ = 0; }

  private:
    bool MayReportFreeSpace(const char* root);

    uint32_t fixedDrives_ = 0;  // one bit per drive letter, A in bit 0
};

}  // namespace clocktext
