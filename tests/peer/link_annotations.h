// The OnDrawHyperlink handler an application sets on the page-layout editor to export working
// links: a link annotation of the PDF engine where the editor draws each link.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "export/pdf/ex_pdf_engine.h"
#include "export/pdf/pdf_actions.h"
#include "export/pdf/pdf_annotations.h"
#include "pageeditor/nimbara_edit.h"

namespace peer {

// Each link drawn gets an annotation leading to target(its document, its item). R is in the
// editor's client area at zoom 100: the page's corner there is the handler's page rectangle
// scaled the same way. The engine draws the page in pixels at zoom 100.
inline void AnnotateDrawnLinks(nmb::TNimbaraEdit& edit, ox::ToxExPDFEngine& pdf,
                               std::function<std::u16string(zt::TCustomZTData*, platform::Integer)> target) {
  edit.OnDrawHyperlink = [&pdf, &edit, target](platform::TObject*, platform::TCanvas*, zt::TCustomZTData* data,
                                               platform::Integer pageNo, platform::Integer itemNo,
                                               platform::TRect page, platform::TRect r) {
    const double scale = 100.0 / edit.GetZoomPercent(pageNo);
    const double x = page.left * scale, y = page.top * scale;
    auto link = std::make_unique<ox::ToxPDFLinkAnnot>();
    link->Rect = ox::ToxRect{r.left - x, r.top - y, r.right - x, r.bottom - y};
    auto action = std::make_unique<ox::ToxURIAction>();
    action->URI = target(data, itemNo);
    link->Action = std::move(action);
    pdf.AddAnnotItem(std::move(link));
  };
}

}  // namespace peer
