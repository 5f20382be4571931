// Custom document information written as an XMP metadata packet: each entry is one property of
// one XMP schema and gets an rdf:Description element of its own, in the order added.
//
// What holds: the packet is well-formed XML in UTF-8 (the encoding XMP prescribes) whatever the
// names and values hold: values are escaped, and a name that is no XML name is made into one
// (each character that may not stand there becomes "_").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/core/engine_types.h"

namespace ox {

enum ToxCustomDocInfoSchema { schAdobePDF, schBasic, schDublinCore, schJobTicket, schRightsManagement, schPagedText };

// The namespace prefix ("pdf", "xmp", "dc", "xmpBJ", "xmpRights", "xmpTPg") and URI of a schema.
std::string SchemaPrefix(ToxCustomDocInfoSchema Schema);
std::string SchemaNamespaceURI(ToxCustomDocInfoSchema Schema);

// One property of one XMP schema. URI is kept for the application; the packet names each
// schema by its published namespace URI.
class ToxPDFCustomDocInfo {
 public:
  ToxCustomDocInfoSchema Schema = schAdobePDF;
  UnicodeString URI = u"http://ns.adobe.com/pdf/1.3/";
  UnicodeString Name;
  UnicodeString Value;
};

// The whole packet, from "<?xpacket begin=" to "<?xpacket end='w'?>", lines ending in CR LF.
std::string XMPPacket(const std::vector<std::unique_ptr<ToxPDFCustomDocInfo>>& Entries);

// Text for XML character data and attribute values: & < > ' " as entities, characters XML 1.0
// does not allow (controls other than TAB, LF and CR, unpaired surrogates) dropped; UTF-8.
std::string EscapeXMLText(const UnicodeString& Text);
// An XML name (without colon) made from Name: characters that may not stand in a name become
// "_", and so does a first character that may not begin one; an empty name is "_". UTF-8.
std::string MakeXMLName(const UnicodeString& Name);

}  // namespace ox
