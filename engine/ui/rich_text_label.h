#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/bbcode.h"
#include "engine/text/text_layout.h"
#include "engine/ui/control.h"

namespace engine {

class Texture;

// Styled text from the BBCode subset of engine/text/bbcode.h. Text given to
// add_text is never read as markup; text given to set_text / append_text
// is (escape outside text with escape_bbcode first). A click on a [url]
// emits meta_clicked with its meta. No selection; scrolling is off by
// default (the label then shows everything, and with fit_content asks for
// the height of all of it).
//
// Theme (type "RichTextLabel"): fonts normal_font, bold_font,
// italics_font, bold_italics_font with sizes normal_font_size,
// bold_font_size, italics_font_size, bold_italics_font_size (each falling
// back to the normal one); colours default_color, font_outline_color;
// constants line_separation, outline_size; style normal.
class RichTextLabel : public Control {
 public:
  // Turns an [img] path into a texture (null: draws nothing). The app
  // points it at its texture cache; paths are looked up as written.
  using ImageLoader = std::function<std::shared_ptr<Texture>(const std::string& path)>;
  static void set_image_loader(ImageLoader loader);

  explicit RichTextLabel(std::string name = {});
  std::string_view get_class() const override { return "RichTextLabel"; }

  // Replaces everything with `bbcode`.
  void set_text(std::string_view bbcode);
  // The markup shown (plain text added by add_text appears escaped).
  const std::string& get_text() const { return _markup; }
  void append_text(std::string_view bbcode);
  // Plain text at the end, never parsed ("[b]" stays "[b]").
  void add_text(std::string_view plain);
  void newline() { add_text("\n"); }
  void clear();
  // Drops the first `count` paragraphs (each ended by '\n'), as a log drops
  // its oldest lines: what stays keeps its layout, moved up, and is not laid
  // out again. For text whose paragraphs close their own tags; the markup
  // loses the same paragraphs. Dropping them all clears.
  void remove_first_paragraphs(int count);
  // The text without markup (images left out).
  std::string get_parsed_text() const;
  const std::deque<text::RichRun>& get_runs() const { return _runs; }

  void set_autowrap_mode(text::Autowrap mode);
  text::Autowrap get_autowrap_mode() const { return _autowrap; }
  void set_fit_content(bool on);
  bool is_fit_content_enabled() const { return _fit_content; }
  void set_scroll_active(bool on);
  bool is_scroll_active() const { return _scroll_active; }
  // Keep the newest line shown as text is appended (scrolling on).
  void set_scroll_following(bool on);
  bool is_scroll_following() const { return _scroll_following; }
  void set_meta_underline(bool on);
  bool is_meta_underlined() const { return _meta_underline; }

  // After layout at the current width.
  float get_content_width() const;
  float get_content_height() const;
  int get_line_count() const;
  // Each laid-out line as plain text (images as U+FFFC).
  std::vector<std::string> get_line_texts() const;
  float get_v_scroll() const { return _scroll; }
  float get_v_scroll_max() const;
  void set_v_scroll(float px);
  void scroll_to_end() { set_v_scroll(get_v_scroll_max()); }

  // The url (meta) under a local point, "" for none.
  std::string get_meta_at(Vector2 local) const;

  Signal<std::string> meta_clicked;

  void _gui_input(InputEvent& event) override;
  Vector2 _get_minimum_size() const override;
  void _theme_changed() override;
  void _resized() override;
  CursorShape get_cursor_shape(Vector2 local) const override;

 protected:
  void _draw(DrawList& list) override;

 private:
  struct Line {
    int start = 0, end = 0;
    float y = 0, height = 0, ascent = 0, width = 0;
    float x = 0;
  };
  struct MetaBox {
    Rect2 rect;  // content space, before scrolling
    std::string meta;
  };

  void _changed();
  void _appended();
  void _ensure_layout() const;
  void _lay_lines(const text::TextLayout& layout, int offset, float& y) const;
  // Do the fonts (per run, as `before` held them), the base font and the
  // spacing the layout was made with still resolve the same?
  bool _layout_holds(const std::vector<const std::shared_ptr<text::Font>*>& before) const;
  const std::shared_ptr<text::Font>& _run_font(int run) const;
  Rect2 _content_rect() const;
  const std::shared_ptr<text::Font>& _font_for(const text::RichRun& run) const;
  std::shared_ptr<Texture> _image_for(const std::string& path) const;
  Vector2 _image_size(const text::RichRun& run) const;
  float _advance(int index, char32_t prev, char32_t cp) const;
  void _follow();

  std::string _markup;
  std::deque<text::RichRun> _runs;  // a log drops its oldest from the front
  text::Autowrap _autowrap = text::Autowrap::WordSmart;
  bool _fit_content = false;
  bool _scroll_active = false;
  bool _scroll_following = false;
  bool _meta_underline = true;
  float _scroll = 0;

  // Layout: _dirty asks for all of it again; runs appended since the last
  // layout (from _laid_runs on) are laid out from the start of the last
  // paragraph only, as earlier paragraphs cannot change.
  mutable bool _dirty = true;
  mutable float _laid_width = -1;
  mutable size_t _laid_runs = 0;
  mutable int _laid_sep = 0;                          // line spacing of the layout
  mutable std::shared_ptr<text::Font> _laid_base;      // base font of the layout
  mutable int _para_start = 0;  // in _flat: where the last paragraph begins
  mutable std::vector<const std::shared_ptr<text::Font>*> _run_fonts;  // per run, into _fonts
  mutable std::u32string _flat;
  mutable std::vector<float> _adv;  // per code point of a laid line: its advance there, so drawing measures nothing
  mutable std::vector<int> _run_of;  // per code point of _flat: its run, counted with the dropped ones
  mutable int _run_base = 0;         // runs dropped since _run_of was made
  int _run_index(int cp) const { return _run_of[size_t(cp)] - _run_base; }
  mutable std::vector<Line> _lines;
  mutable std::vector<MetaBox> _metas;
  mutable float _content_w = 0, _content_h = 0;
  mutable std::map<std::pair<int, int>, std::shared_ptr<text::Font>> _fonts;  // (kind, size)
  mutable std::map<std::string, std::shared_ptr<Texture>, std::less<>> _images;
};

}  // namespace engine
