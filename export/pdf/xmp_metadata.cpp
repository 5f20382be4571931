/*
 * Builds an XMP packet from custom properties. XMPPacket takes the prefix and namespace URI from
 * the entry's schema, makes the name a valid element name and escapes the value. Both text
 * conversions decode UTF-16 into code points, filter or replace what XML does not accept, and
 * encode the rest as UTF-8, so the filtering has to come before AppendUTF8.
 */
#include "export/pdf/xmp_metadata.h"

namespace ox {

namespace {

// The code points of a UTF-16 text; an unpaired surrogate gives 0xFFFFFFFF.
template <typename Visit>
void ForEachCodePoint(const UnicodeString& Text, Visit visit) {
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char32_t c = Text[i];
    // The bounds test comes before the look at the next unit, so a high surrogate at the end of
    // the text counts as unpaired.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 && Text[i + 1] <= 0xDFFF) {
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra increment
      // then skips the low half.
      visit(0x10000 + ((c - 0xD800) << 10) + (Text[i + 1] - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // This value lies beyond Unicode, so it fails the range tests of both callers: EscapeXMLText
      // drops it and MakeXMLName writes "_".
      visit(0xFFFFFFFF);
    } else {
      visit(c);
    }
  }
}

// Expects a valid code point and checks nothing; the callers' range tests keep surrogates and
// values above 0x10FFFF out. U+20AC becomes E2 82 AC.
void AppendUTF8(std::string& Out, char32_t C) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | C >> 6);
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | C >> 12);
    Out += static_cast<char>(0x80 | (C >> 6 & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | C >> 18);
    Out += static_cast<char>(0x80 | (C >> 12 & 0x3F));
    Out += static_cast<char>(0x80 | (C >> 6 & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

// The colon, which XML itself would allow here, is left out because XMPPacket puts its own prefix
// and colon before the name.
bool IsNameStartChar(char32_t C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' || (C >= 0xC0 && C <= 0xD6) ||
         (C >= 0xD8 && C <= 0xF6) || (C >= 0xF8 && C <= 0x2FF) || (C >= 0x370 && C <= 0x37D) ||
         (C >= 0x37F && C <= 0x1FFF) || (C >= 0x200C && C <= 0x200D) || (C >= 0x2070 && C <= 0x218F) ||
         (C >= 0x2C00 && C <= 0x2FEF) || (C >= 0x3001 && C <= 0xD7FF) || (C >= 0xF900 && C <= 0xFDCF) ||
         (C >= 0xFDF0 && C <= 0xFFFD) || (C >= 0x10000 && C <= 0xEFFFF);
}

bool IsNameChar(char32_t C) {
  return IsNameStartChar(C) || C == '-' || C == '.' || (C >= '0' && C <= '9') || C == 0xB7 ||
         (C >= 0x300 && C <= 0x36F) || (C >= 0x203F && C <= 0x2040);
}

}  // namespace

std::string SchemaPrefix(ToxCustomDocInfoSchema Schema) {
  switch (Schema) {
    case schAdobePDF: return "pdf";
    case schBasic: return "xmp";
    case schDublinCore: return "dc";
    case schJobTicket: return "xmpBJ";
    case schRightsManagement: return "xmpRights";
    case schPagedText: return "xmpTPg";
  }
  // Reached for a value outside the enumeration; SchemaNamespaceURI falls back to the same schema,
  // so prefix and URI still match.
  return "pdf";
}

std::string SchemaNamespaceURI(ToxCustomDocInfoSchema Schema) {
  switch (Schema) {
    case schAdobePDF: return "http://ns.adobe.com/pdf/1.3/";
    case schBasic: return "http://ns.adobe.com/xap/1.0/";
    case schDublinCore: return "http://purl.org/dc/elements/1.1/";
    case schJobTicket: return "http://ns.adobe.com/xap/1.0/bj/";
    case schRightsManagement: return "http://ns.adobe.com/xap/1.0/rights/";
    case schPagedText: return "http://ns.adobe.com/xap/1.0/t/pg/";
  }
  return "http://ns.adobe.com/pdf/1.3/";
}

std::string EscapeXMLText(const UnicodeString& Text) {
  std::string out;
  out.reserve(Text.size());
  ForEachCodePoint(Text, [&out](char32_t c) {
    switch (c) {
      // The return leaves the lambda for this character, so an entity's own "&" is not escaped
      // again.
      case '&': out += "&amp;"; return;
      case '<': out += "&lt;"; return;
      case '>': out += "&gt;"; return;
      case '\'': out += "&apos;"; return;
      case '"': out += "&quot;"; return;
      default: break;
    }
    const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    if (allowed) AppendUTF8(out, c);
  });
  return out;
}

std::string MakeXMLName(const UnicodeString& Name) {
  std::string out;
  ForEachCodePoint(Name, [&out](char32_t c) {
    // Each character appends something, so an empty result means this is the first one. "2nd Name"
    // becomes "_nd_Name": the digit may not begin a name and the space may not stand in one.
    const bool fits = out.empty() ? IsNameStartChar(c) : IsNameChar(c);
    if (fits)
      AppendUTF8(out, c);
    else
      out += '_';
  });
  return out.empty() ? "_" : out;
}

std::string XMPPacket(const std::vector<std::unique_ptr<ToxPDFCustomDocInfo>>& Entries) {
  std::string text =
      "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\r\n<x:xmpmeta xmlns:x='adobe:ns:meta/'>\r\n"
      "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'\r\n"
      "xmlns:iX='http://ns.adobe.com/iX/1.0/'>\r\n\r\n";
  for (const auto& entry : Entries) {
    // The prefix is used both for the xmlns declaration and for the element, which is what binds
    // the element to its namespace. Entries must not be null.
    const std::string prefix = SchemaPrefix(entry->Schema);
    const std::string element = prefix + ":" + MakeXMLName(entry->Name);
    text += "<rdf:Description about=''\r\nxmlns:" + prefix + "='" + SchemaNamespaceURI(entry->Schema) + "'>\r\n<" +
            element + ">" + EscapeXMLText(entry->Value) + "</" + element + ">\r\n</rdf:Description>\r\n\r\n";
  }
  return text + "</rdf:RDF>\r\n</x:xmpmeta>\r\n<?xpacket end='w'?>";
}

}  // namespace ox
