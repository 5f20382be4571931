/*
 * Tests saving a component to bytes or hex and loading it back, with a small button class as the
 * sample. The class must be registered by name before loading, because a loader given no component
 * creates one from the class name in the data. Loading then fills in the properties, sends unknown
 * ones to an error handler, and reports the result to a callback that sets the parent. Failures
 * come back as false, and the parent callback must not run for them.
 */
#include "model/ztf/ztf_components.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/zt_memory_stream.h"
#include "foundation/ztf/ztf_blocks.h"
#include "foundation/ztf/ztf_hex.h"
#include "platform/classes/class_builder.h"
#include "platform/classes/component.h"

namespace zt {
namespace {

using platform::Integer;
using platform::TComponent;

class TZTFTestButton : public TComponent {
 public:
  std::string caption;
  Integer width = 75;
  static const platform::TClassInfo& StaticClassInfo() {
    // Built once and shared, as the description is asked for repeatedly. The default of 75 has to
    // agree with the initial value of width above.
    static const platform::TClassInfo info =
        platform::TClassBuilder<TZTFTestButton>("TZTFTestButton", &TComponent::StaticClassInfo())
            .String("Caption", [](TZTFTestButton& b) { return b.caption; },
                    [](TZTFTestButton& b, const std::string& v) { b.caption = v; })
            .Int("Width", [](TZTFTestButton& b) { return b.width; }, [](TZTFTestButton& b, Integer v) { b.width = v; })
            .Default(75)
            .Build();
    return info;
  }
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class ZTFComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before each test, so registering the same class again has to be harmless.
    platform::RegisterClass(TZTFTestButton::StaticClassInfo());
    button.SetName("OkButton");
    button.caption = "OK";
    // Differs from the default, so a width that was not read shows up as 75.
    button.width = 120;
  }
  static const TZTFTestButton& AsButton(const std::unique_ptr<TComponent>& c) {
    // Casting to a reference throws if the loaded object is of another class.
    return dynamic_cast<const TZTFTestButton&>(*c);
  }
  std::string Bytes() {
    TZTMemoryStream s;
    ZTFSaveControlBinary(s, button);
    // Writing left the position at the end; the size is read from the start.
    s.SetPosition(0);
    const Integer n = ZTFReadBlockSize(s);
    // Skips the four size bytes and copies the rest before the stream goes away.
    return std::string(static_cast<const char*>(s.Memory()) + 4, static_cast<std::size_t>(n));
  }

  TZTFTestButton button;
};

TEST_F(ZTFComponents, HexAndBinaryRoundTripsCreateTheNamedClass) {
  const std::string bytes = Bytes();
  EXPECT_EQ(ZTFSaveControlToHex(button), ZTFStringToHex(bytes));

  for (const bool hex : {true, false}) {
    std::unique_ptr<TComponent> control;
    TComponent* parented = nullptr;
    // Keeps the address the callback gets, to compare it with the component that is returned.
    const auto setParent = [&parented](TComponent& c) { parented = &c; };
    const bool ok = hex ? ZTFLoadControlFromHex(ZTFStringToHex(bytes), control, {}, setParent)
                        : ZTFLoadControlFromString(bytes, control, {}, setParent);
    ASSERT_TRUE(ok);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Name(), "OkButton");
    EXPECT_EQ(AsButton(control).caption, "OK");
    EXPECT_EQ(AsButton(control).width, 120);
    EXPECT_EQ(parented, control.get());
  }
}

TEST_F(ZTFComponents, ReadsIntoAGivenComponent) {
  std::unique_ptr<TComponent> control = std::make_unique<TZTFTestButton>();
  TComponent* const given = control.get();
  ASSERT_TRUE(ZTFLoadControlFromString(Bytes(), control, {}));
  // The component passed in is filled and not replaced, so pointers to it stay valid.
  EXPECT_EQ(control.get(), given);
  EXPECT_EQ(AsButton(control).caption, "OK");
}

TEST_F(ZTFComponents, UnknownPropertiesGoToTheErrorHandler) {
  std::string bytes = Bytes();
  const std::size_t at = bytes.find("Caption");
  ASSERT_NE(at, std::string::npos);
  // The new name has the same seven letters' length, so the rest of the data keeps its layout.
  bytes.replace(at, 7, "Caqtion");

  std::unique_ptr<TComponent> control;
  int errors = 0;
  const platform::TReaderError skip = [&errors](const std::string&, bool& handled) {
    ++errors;
    handled = true;
  };
  ASSERT_TRUE(ZTFLoadControlFromString(bytes, control, skip));
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(AsButton(control).caption, "");
  // The value of the unknown property was skipped correctly, or the width after it could not be
  // read.
  EXPECT_EQ(AsButton(control).width, 120);

  control = std::make_unique<TZTFTestButton>();
  EXPECT_FALSE(ZTFLoadControlFromString(bytes, control, {}));  // unhandled: the read fails
  // A failed read also drops a component the caller passed in, unlike the bad hex below, which is
  // refused before reading begins.
  EXPECT_EQ(control, nullptr);
}

TEST_F(ZTFComponents, FailuresGiveFalse) {
  const std::string bytes = Bytes();
  bool parentCalled = false;
  const auto setParent = [&parentCalled](TComponent&) { parentCalled = true; };

  std::unique_ptr<TComponent> control = std::make_unique<TZTFTestButton>();
  EXPECT_FALSE(ZTFLoadControlFromHex(ZTFStringToHex(bytes) + "0", control, {}, setParent));  // odd hex
  EXPECT_NE(control, nullptr);  // bad hex leaves the component alone
  EXPECT_FALSE(ZTFLoadControlFromHex("zz", control, {}, setParent));
  EXPECT_NE(control, nullptr);

  // Data cut in half, a start with nothing after it, and no data at all.
  for (const std::string& bad : {bytes.substr(0, bytes.size() / 2), std::string("TPF0"), std::string()}) {
    std::unique_ptr<TComponent> created;
    EXPECT_FALSE(ZTFLoadControlFromString(bad, created, {}, setParent));
    EXPECT_EQ(created, nullptr);
  }
  std::string unknownClass = bytes;
  // Again a name of equal length, so the only thing wrong is that no such class is registered.
  unknownClass.replace(unknownClass.find("TZTFTestButton"), 14, "TZTFTestBatton");
  std::unique_ptr<TComponent> created;
  EXPECT_FALSE(ZTFLoadControlFromString(unknownClass, created, {}, setParent));
  EXPECT_EQ(created, nullptr);
  // Checked once at the end, for all the failures above.
  EXPECT_FALSE(parentCalled);
}

}  // namespace
}  // namespace zt
