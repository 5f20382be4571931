// The page settings of the page-layout editor: a header or footer shown again comes back as a
// band of the document that reports to the control.
#include <gtest/gtest.h>

#include "layout/selection.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

// The band editor taken out (as when one given from outside goes while the application ends),
// then the band hidden and shown: the editor made at creation is installed as fully as at
// creation, so the document saves it, and editing it is a change of the document.
TEST_F(PaginatorTest, ABandShownAgainIsTheDocumentsBandAndReportsToTheControl) {
  for (const bool header : {true, false}) {
    SCOPED_TRACE(header ? "header" : "footer");
    TNMBPageProperty& page = edit->PageProperty();
    const auto show = [&](bool v) { header ? page.SetHeaderVisible(v) : page.SetFooterVisible(v); };
    header ? edit->SetZTHeader(nullptr) : edit->SetZTFooter(nullptr);
    show(false);
    show(true);
    TZentrovaEdit* band = header ? edit->ZTHeader() : edit->ZTFooter();
    ASSERT_EQ(band, header ? edit->HeaderEditorMade() : edit->FooterEditorMade());
    TStringList& extra = static_cast<zt::TZentrovaZTData&>(*main().ZTData).GetExtraDocumentsList();
    const Integer at = extra.IndexOf(header ? "header" : "footer");
    ASSERT_GE(at, 0);
    EXPECT_EQ(extra.Objects(at), band->ZTData);
    EXPECT_EQ(band->LeftMargin(), 20);
    EXPECT_EQ(band->MinTextWidth(), 360);

    band->Clear();
    band->AddNL(u"band", 0, 0);
    band->Format();
    ASSERT_TRUE(edit->StartEditing(header ? nmbzteHeader : nmbzteFooter));
    main().SetModified(false);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    zt::SetSelectionBounds(*band->ZTData, 0, 1, 0, 1);
    band->InsertText(u"x");
    EXPECT_EQ(Utf8(band->ZTData->GetItemTextW(0)), "xband");
    EXPECT_TRUE(main().Modified());
    EXPECT_EQ(changes, 1);
    edit->OnChange = nullptr;
    edit->StartEditing(nmbzteMain);
  }
}

}  // namespace
}  // namespace nmb::test
