// The help window's pages. Each is made when it is shown, from what the program itself knows
// (the parts' records, the instruction rows, the assembler's directives and operand examples,
// the README's first steps) or from the short texts on the windows' controls kept beside the
// pages, so the help cannot drift from the program.
//
// Addresses: "contents"; "topic/N" for each topic number that a menu, F1 on a control, a Help
// button or the editor's op-code help opens; and the addresses that the pages' links name
// ("part/812/io", "opcodes/5", ...).
#pragma once

#include <string>
#include <string_view>

// The HTML of the page at an address; a page that says there is none (with a link to the
// contents) for an address without one.
std::string HelpPageHtml(std::string_view address);
// True when the program has a page for the topic number.
bool HasHelpTopicPage(unsigned topic);
// The address of a topic number's page.
std::string TopicAddress(unsigned topic);
