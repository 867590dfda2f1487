// The end-to-end fixtures. Each test starts and ends without the settings
// key, so every program it starts sees a first run plus what the test
// stores; an Orvanta the fixture started ends before the key is cleared.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "program_driver.h"

class FreshSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { driver::DeleteSettingsKey(); }
    void TearDown() override {
        orvanta_.reset();
        driver::DeleteSettingsKey();
    }

    // Starts Orvanta with the settings stored so far, ending the one this
    // test started before, and returns its main window; null, failing the
    // test, when none shows.
    HWND StartOrvanta() {
        orvanta_.reset();
        orvanta_.emplace();
        return MainWindowShown();
    }
    // The same with Wine's debug channels traced.
    HWND StartOrvanta(const driver::WineTrace& trace) {
        orvanta_.reset();
        orvanta_.emplace(trace);
        return MainWindowShown();
    }
    driver::Orvanta& orvanta() { return *orvanta_; }
    HWND MainWindow() const { return orvanta_ ? orvanta_->MainWindow() : nullptr; }

  private:
    HWND MainWindowShown() {
        const HWND main = orvanta_->MainWindow();
        EXPECT_NE(main, nullptr) << "Orvanta shows no main window";
        return main;
    }

    std::optional<driver::Orvanta> orvanta_;
};

// Orvanta runs on the fresh settings key from the start of each test.
class RunningOrvantaTest : public FreshSettingsTest {
  protected:
    void SetUp() override {
        FreshSettingsTest::SetUp();
        ASSERT_NE(StartOrvanta(), nullptr);
    }
};
