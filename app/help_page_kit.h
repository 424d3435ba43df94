// What the help page files share: a page as a title and an HTML body, the links between pages
// and small HTML helpers. Each page file answers the addresses it knows and adds its entries to
// the contents.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

struct HelpPage {
  std::string title;
  std::string body;  // HTML
};

// Text made safe for HTML.
std::string HtmlText(std::string_view text);
// A link to another page by its address ("topic/35", "part/812/io", ...).
std::string PageLink(std::string_view address, std::string_view text);
std::string TopicLink(unsigned topic, std::string_view text);
// "$" and the value in upper-case hex, at least `digits` digits.
std::string HexValue(std::uint32_t value, int digits);
// A table row of cells already in HTML; header cells when `header`.
std::string TableRow(std::initializer_list<std::string_view> cells, bool header = false);
// Preformatted text.
std::string PreText(std::string_view text);

// The page files. A topic function answers a topic number the program opens; an address
// function answers the other addresses of its pages; a contents function appends its part of
// the contents page.
std::optional<HelpPage> WindowTopicPage(unsigned topic);
void AppendWindowContents(std::string& out);

std::optional<HelpPage> CodeTopicPage(unsigned topic);
std::optional<HelpPage> CodeAddressPage(std::string_view address);
void AppendCodeContents(std::string& out);

std::optional<HelpPage> PartTopicPage(unsigned topic);
std::optional<HelpPage> PartAddressPage(std::string_view address);
void AppendPartContents(std::string& out);

std::optional<HelpPage> GettingStartedPage();
