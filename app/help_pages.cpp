/*
 * Turns a help address into a complete HTML document. PageAt tries the address as the contents
 * page, then as a topic number, then hands it to the page files; for a topic number TopicPage asks
 * its sources in turn and the first answer wins. A miss travels as an empty optional up to
 * HelpPageHtml, which puts a page saying so in its place. Titles are plain text that HelpPageHtml
 * escapes, while bodies are HTML already, so the code that builds a body has to escape plain text
 * itself.
 */
#include "app/help_pages.h"

#include <charconv>
#include <cstdio>

#include "app/help_page_kit.h"
#include "platform/widgets/qt_services.h"

namespace {

constexpr std::string_view kTopicPrefix = "topic/";

// The number has to fill the rest of the address: "topic/35" gives 35, while "topic/",
// "topic/35x", "topic/-1" and a number too large for unsigned give none.
std::optional<unsigned> TopicOfAddress(std::string_view address) {
  if (!address.starts_with(kTopicPrefix)) return std::nullopt;
  address.remove_prefix(kTopicPrefix.size());
  unsigned topic = 0;
  const auto [end, error] = std::from_chars(address.data(), address.data() + address.size(), topic);
  if (error != std::errc() || end != address.data() + address.size()) return std::nullopt;
  return topic;
}

std::optional<HelpPage> TopicPage(unsigned topic) {
  if (topic == 1) return GettingStartedPage();
  if (auto page = WindowTopicPage(topic)) return page;
  if (auto page = CodeTopicPage(topic)) return page;
  return PartTopicPage(topic);
}

HelpPage ContentsPage() {
  std::string out = "<p>Every page of Murgo's help, made from what the program knows when you "
                    "open it. F1 on a control of the microcomputer window or of a Run Mode "
                    "dialog opens that control's page; the Help menu opens the pages of the "
                    "selected microcomputer.</p>";
  out += "<h3>Start here</h3><ul><li>" + TopicLink(1, "Getting Started") + "</li></ul>";
  AppendWindowContents(out);
  AppendCodeContents(out);
  AppendPartContents(out);
  return {"Help Topics", out};
}

std::optional<HelpPage> PageAt(std::string_view address) {
  if (address == "contents") return ContentsPage();
  // An address of this form is settled here: for a number without a page the result is empty and
  // the address functions below are not asked.
  if (const auto topic = TopicOfAddress(address)) return TopicPage(*topic);
  if (auto page = CodeAddressPage(address)) return page;
  return PartAddressPage(address);
}

}  // namespace

std::string HtmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the ampersand of an entity just written is not escaped again.
  for (const char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string PageLink(std::string_view address, std::string_view text) {
  const std::string link =
      platform::HelpWindow::LinkOf(QString::fromUtf8(address.data(), address.size()))
          .toStdString();
  return "<a href=\"" + link + "\">" + HtmlText(text) + "</a>";
}

std::string TopicLink(unsigned topic, std::string_view text) {
  return PageLink(TopicAddress(topic), text);
}

std::string HexValue(std::uint32_t value, int digits) {
  char buffer[16];
  // `digits` is a minimum width: 0x800 with 4 gives $0800, 0x12345 with 4 gives $12345.
  std::snprintf(buffer, sizeof buffer, "$%0*X", digits, value);
  return buffer;
}

std::string TableRow(std::initializer_list<std::string_view> cells, bool header) {
  const char* tag = header ? "th" : "td";
  std::string out = "<tr>";
  for (const std::string_view cell : cells) {
    out += "<";
    out += tag;
    out += " align=\"left\">";
    out += cell;
    out += "</";
    out += tag;
    out += ">";
  }
  return out + "</tr>";
}

std::string PreText(std::string_view text) { return "<pre>" + HtmlText(text) + "</pre>"; }

std::string TopicAddress(unsigned topic) { return std::string(kTopicPrefix) + std::to_string(topic); }

// Builds the whole page just to learn whether there is one.
bool HasHelpTopicPage(unsigned topic) { return TopicPage(topic).has_value(); }

std::string HelpPageHtml(std::string_view address) {
  std::optional<HelpPage> page = PageAt(address);
  if (!page) {
    page = HelpPage{"No such page",
                    "<p>Murgo has no help page at &quot;" + HtmlText(address) + "&quot;.</p>"};
  }
  std::string out = "<html><body><h2>" + HtmlText(page->title) + "</h2>" + page->body;
  if (address != "contents") out += "<hr><p>" + PageLink("contents", "Help Topics") + "</p>";
  return out + "</body></html>";
}
