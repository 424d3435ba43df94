// The plot document: line segments drawn with the mouse or by the robot car, each with its pen,
// kept in drawing order and stored as a .PLT file. At most four are open.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "iodevices/plot_file.h"
#include "platform/command_target.h"
#include "platform/file_document.h"

inline constexpr const char* kOnlyFourPlots = "Only four plot documents can be open at a time!";

struct PlotPen {
  const char* menuText;
  std::uint32_t value;
};
// The Width menu (commands 120..124) and the Color menu (commands 15130..15137).
inline constexpr unsigned kPlotWidthFirst = 120;
inline constexpr unsigned kPlotColorFirst = 15130;
inline constexpr std::array<PlotPen, 5> kPlotWidths = {
    {{"&Very Thin", 1}, {"&Thin", 8}, {"&Medium", 16}, {"Thi&ck", 24}, {"Very Thic&k", 32}}};
inline constexpr std::array<PlotPen, 8> kPlotColors = {{{"Black", 0x000000},
                                                        {"Blue", 0xFF0000},
                                                        {"Green", 0x00FF00},
                                                        {"Cyan", 0xFFFF00},
                                                        {"Red", 0x0000FF},
                                                        {"Magneta", 0xFF00FF},
                                                        {"Yellow", 0x00FFFF},
                                                        {"White", 0xFFFFFF}}};
// The hint code of an update that draws one line: the hint object is the line's index.
inline constexpr long kPlotLineHint = 1;

class CPlotDoc : public platform::FileDocumentOf<platform::Document>,
                 public platform::CommandTarget {
 public:
  CPlotDoc();
  ~CPlotDoc() override;

  bool OnNewDocument() override;
  bool OnOpenDocument(const std::string& path) override;
  bool OnSaveDocument(const std::string& path) override;
  void OnCloseDocument() override;
  void DeleteContents() override;

  // Each appends a segment and marks the document modified; they return its index.
  std::size_t AddLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  std::size_t AddPoint(std::int32_t x, std::int32_t y, std::uint32_t width, std::uint32_t color);
  std::size_t BeginLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        std::uint32_t width, std::uint32_t color);
  // Moves the begun line and draws it in every view; nothing without one.
  std::optional<std::size_t> MoveLine(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                      std::int32_t y2);
  const CLine& GetLine(std::size_t index) const { return lines_[index]; }
  std::size_t GetLineCount() const { return lines_.size(); }

  std::uint32_t WidthIndex() const { return widthIndex_; }
  std::uint32_t ColorIndex() const { return colorIndex_; }
  std::uint32_t CurrentWidth() const { return kPlotWidths[widthIndex_].value; }
  std::uint32_t CurrentColor() const { return kPlotColors[colorIndex_].value; }

 private:
  std::size_t Append(const CLine& line);
  bool RefuseFifth();
  void StartPens();

  std::vector<CLine> lines_;
  std::optional<std::size_t> movingLine_;
  std::uint32_t widthIndex_ = 2;
  std::uint32_t colorIndex_ = 4;
};
