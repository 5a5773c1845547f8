// Every screen kind's gallery screen, as the designer shows it (a design-mode canvas with the
// control windows, saved as out/screenshots/screen_<kind>.png) and as its thumbnail
// (thumb_<kind>.png): every visible control must have been drawn inside its layout rectangle.
#include "ctrl_windows_host.h"
#include "screen_ui_fixture.h"

#include "screens/control_factory.h"
#include "screens/element_screen_parts.h"
#include "screens/ui/check_glyph_painter.h"
#include "screens/ui/check_wnd_base.h"
#include "screens/ui/ctrl_window_helpers.h"
#include "screens/ui/screen_canvas.h"
#include "screens/ui/screen_paint_text.h"
#include "screens/ui/screen_thumbnail.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_buttons.h"
#include "screens/vyx_screen_check_boxes.h"
#include "screens/vyx_screen_combo_boxes.h"
#include "screens/vyx_screen_custom.h"
#include "screens/vyx_screen_edit_fields.h"
#include "screens/vyx_screen_license_agreement.h"
#include "screens/vyx_screen_radio_buttons.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <wx/frame.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/sizer.h>

namespace {

std::string FileName(std::string kind)
{
    std::replace(kind.begin(), kind.end(), ' ', '_');
    std::transform(kind.begin(), kind.end(), kind.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return kind;
}

// True when some pixel of the rectangle differs between the two pictures.
bool DiffersInside(const wxImage& painted, const wxImage& background, const CRect& rect)
{
    const int left = std::max(0, rect.left);
    const int top = std::max(0, rect.top);
    const int right = std::min(painted.GetWidth(), rect.right);
    const int bottom = std::min(painted.GetHeight(), rect.bottom);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (painted.GetRed(x, y) != background.GetRed(x, y) ||
                painted.GetGreen(x, y) != background.GetGreen(x, y) ||
                painted.GetBlue(x, y) != background.GetBlue(x, y))
                return true;
        }
    }
    return false;
}

// The width a control's window takes: its layout rectangle's; a check box or radio button fits
// its label: the glyph, the gap and the caption plus one pixel, a check box no wider than the
// control area (a radio button always shows its whole caption).
int ExpectedWidth(CVYXCtrlBase& control, wxWindow& window, const CRect& area)
{
    const int nType = control.GetType();
    if (nType != kCtrlCheckBox && nType != kCtrlRadioButton)
        return control.GetOffsetRect({}).Width();
    const int nRight = CCheckGlyphPainter::kGlyphSize + CCheckWndBase::kGap +
                       window.GetTextExtent(CaptionOf(window.GetLabel())).GetWidth();
    int nWidth = nRight + 1;
    if (nWidth > area.Width() - 2)
        nWidth = area.Width();
    if (nType == kCtrlRadioButton && nRight > nWidth)
        nWidth = nRight + CCheckWndBase::kGap;
    return nWidth;
}

// The check boxes and radio buttons whose label, measured on a bitmap in the font that paints
// it, runs past the control's right edge, as "type id: needed / given".
std::vector<std::string> CutLabels(CVYXScreenBase& screen)
{
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    std::vector<std::string> cut;
    for (const auto& control : screen.GetControls()) {
        auto* box = dynamic_cast<CVYXCtrlCheckBox*>(control.get());
        auto* radio = dynamic_cast<CVYXCtrlRadioButton*>(control.get());
        if (!control->IsVisible() || (!box && !radio))
            continue;
        const CQMFont& font = box ? box->GetFont(&screen) : radio->GetFont(&screen);
        const std::string& text = box ? box->GetText() : radio->GetText();
        const CSize label = CScreenPaintText::Extent(dc, font, text, kDrawTextSingleLine,
                                                     std::numeric_limits<int32_t>::max());
        const int nNeeded = CCheckGlyphPainter::kGlyphSize + CCheckWndBase::kGap + label.cx;
        const int nGiven = control->GetOffsetRect({}).Width();
        if (nNeeded > nGiven)
            cut.push_back(control->GetTypeName() + " " + std::to_string(control->GetID()) + ": " +
                          std::to_string(nNeeded) + " / " + std::to_string(nGiven));
    }
    return cut;
}

// What the canvas paints itself, as its windows show it beneath them.
wxImage BackgroundOf(CScreenCanvas& canvas)
{
    const wxSize size = canvas.GetClientSize();
    wxBitmap bitmap(size);
    {
        wxMemoryDC dc(bitmap);
        canvas.PaintBackground(dc, wxRect(size), wxPoint(0, 0));
    }
    return bitmap.ConvertToImage();
}

// The pixel's colour as "#RRGGBB".
std::string PixelAt(const wxImage& image, wxPoint point)
{
    return wxColour(image.GetRed(point.x, point.y), image.GetGreen(point.x, point.y),
                    image.GetBlue(point.x, point.y))
        .GetAsString(wxC2S_HTML_SYNTAX)
        .ToStdString();
}

// A point of a transparent window (check box, radio button, group box) where only the
// background shows, in the canvas's coordinates.
bool BarePoint(CVYXCtrlBase& control, wxWindow& window, wxPoint& point)
{
    const wxRect rect = window.GetRect();
    switch (control.GetType()) {
    case kCtrlCheckBox:
    case kCtrlRadioButton:
        point = rect.GetPosition() + wxPoint(CCheckGlyphPainter::kGlyphSize + 1, 0);
        return true;
    case kCtrlGroupBox:
        point = wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
        return true;
    default: return false;
    }
}

// Shows the controls of an added item as the designer does after adding it: it applies the
// item's Visible and Enabled (both on for a new item) to the item's controls.
void ShowItem(CVYXScreenBase& screen, std::initializer_list<int32_t> ids)
{
    for (int32_t id : ids) {
        if (CVYXCtrlBase* control = screen.FindControlByID(id)) {
            control->SetVisible(true);
            control->SetEnabled(true);
        }
    }
}

// Gives the kinds whose gallery screens hold no items the items an author would add: three
// buttons, a filled combo box, three check boxes, two edit fields, three radio buttons, a list of
// five. The items' captions and labels are the kind's own default texts.
void GiveItems(CVYXScreenBase& screen, int32_t language)
{
    CLanguageSelector& texts = screen.GetLanguageSelector();
    if (auto* buttons = dynamic_cast<CVYXScreenButtons*>(&screen)) {
        for (int32_t element : {0, 1, 2}) {
            buttons->AddButton(element);
            ShowItem(screen, {CVYXScreenButtons::kFirstButtonID + element,
                              CElementScreenParts::LabelID(element)});
        }
    }
    if (auto* boxes = dynamic_cast<CVYXScreenCheckBoxes*>(&screen)) {
        for (int32_t element : {0, 1, 2}) {
            boxes->AddCheckBox(element);
            ShowItem(screen, {CVYXScreenCheckBoxes::kFirstCheckBoxID + element});
        }
    }
    if (auto* combos = dynamic_cast<CVYXScreenComboBoxes*>(&screen)) {
        combos->AddComboBox(0);
        ShowItem(screen, {CVYXScreenComboBoxes::kFirstComboBoxID, CElementScreenParts::LabelID(0)});
        texts.SetText("IDS_CTRL_COMBOBOX_01_ITEMS", "English\r\nFran\xE7"
                                                    "ais\r\nDeutsch");
        texts.SetText("IDS_CTRL_COMBOBOX_01_DEFAULT", "English");
    }
    if (auto* fields = dynamic_cast<CVYXScreenEditFields*>(&screen)) {
        for (int32_t element : {0, 1}) {
            fields->AddEditField(element);
            ShowItem(screen, {CVYXScreenEditFields::kFirstLabelID + element,
                              CVYXScreenEditFields::kFirstEditID + element});
        }
    }
    if (auto* radios = dynamic_cast<CVYXScreenRadioButtons*>(&screen)) {
        for (int32_t element : {0, 1, 2}) {
            radios->AddRadioButton(element);
            ShowItem(screen, {CVYXScreenRadioButtons::kFirstRadioID + element});
        }
    }
    // The designer gives new elements their texts.
    screen.AddStringIDs();
    texts.SelectLanguage(language, {1});
    for (const auto& control : screen.GetControls()) {
        if (control->GetType() == kCtrlListBox)
            texts.SetText("IDS_CTRL_LISTBOX", "Full\r\nTypical\r\nCompact\r\nCustom\r\nNone");
    }
}

// The shown controls' rectangles that overlap, as "type id / type id"; a group box holds others.
std::vector<std::string> Overlapping(CVYXScreenBase& screen)
{
    std::vector<CVYXCtrlBase*> shown;
    for (const auto& control : screen.GetControls()) {
        if (control->IsVisible() && !control->GetOffsetRect({}).IsEmpty() &&
            control->GetType() != kCtrlGroupBox)
            shown.push_back(control.get());
    }
    std::vector<std::string> found;
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const wxRect a = WxRectOf(shown[i]->GetOffsetRect({}));
            const wxRect b = WxRectOf(shown[j]->GetOffsetRect({}));
            if (a.Intersects(b))
                found.push_back(shown[i]->GetTypeName() + " " + std::to_string(shown[i]->GetID()) +
                                " / " + shown[j]->GetTypeName() + " " +
                                std::to_string(shown[j]->GetID()));
        }
    }
    return found;
}

} // namespace

class ScreenGalleryPaint : public ScreenUiFixture {
protected:
    // The gallery's custom screen with one control of every kind, some in a state of their own,
    // and a static text inside the group box.
    std::unique_ptr<CVYXScreenBase> EveryControlScreen()
    {
        std::unique_ptr<CVYXScreenBase> loaded = LoadGalleryScreen("Custom");
        auto* screen = dynamic_cast<CVYXScreenCustom*>(loaded.get());
        if (!screen)
            return nullptr;
        const std::pair<int32_t, CRect> placed[] = {
            {kCtrlButton, {15, 80, 115, 103}},       {kCtrlStaticText, {130, 80, 380, 100}},
            {kCtrlScrollingText, {15, 110, 200, 170}}, {kCtrlComboBox, {215, 110, 380, 131}},
            {kCtrlRadioButton, {215, 140, 380, 160}}, {kCtrlEditField, {215, 165, 380, 186}},
            {kCtrlProgressBar, {15, 180, 200, 198}},  {kCtrlCheckBox, {15, 205, 200, 225}},
            {kCtrlListBox, {215, 195, 380, 260}},     {kCtrlGroupBox, {390, 80, 482, 200}},
            {kCtrlStaticText, {398, 100, 476, 190}},
        };
        for (const auto& [type, rect] : placed) {
            std::unique_ptr<CVYXCtrlBase> control = CControlFactory::Create(type);
            if (!control)
                return nullptr;
            control->SetRect(rect, {});
            screen->AddControl(std::move(control));
        }
        // Texts come from the screen's tables each time it is laid out.
        CLanguageSelector& texts = screen->GetLanguageSelector();
        for (const auto& control : screen->GetControls()) {
            if (auto* box = dynamic_cast<CVYXCtrlCheckBox*>(control.get()))
                box->SetChecked(1);
            if (control->GetType() == kCtrlListBox)
                texts.SetText(control->GetMessageID(), "First item\r\nSecond item");
            if (control->GetType() == kCtrlEditField)
                texts.SetText(control->GetMessageID(), "Typed text");
        }
        return loaded;
    }

    // Shows the screen on the design canvas, saves screen_<name>.png, and checks that every
    // visible control's window stands at its layout rectangle; a check box or radio button is
    // as wide as its label needs.
    void ExpectWindowsAtLayout(CScreenCanvas& canvas, CVYXScreenBase& screen,
                               const std::string& name)
    {
        canvas.ShowScreen(&screen);
        EXPECT_EQ(screen.GetParentWindow(), &canvas);
        EXPECT_EQ(screen.GetScreenRect(), (CRect{0, 0, 497, 362}));
        const std::string shot = UiTest::SaveScreenshot(&canvas, "screen_" + name);
        ASSERT_FALSE(shot.empty());
        const wxImage picture(shot, wxBITMAP_TYPE_PNG);
        const wxImage beneath = BackgroundOf(canvas);
        int nWindows = 0;
        for (const auto& control : screen.GetControls()) {
            if (control->GetType() == kCtrlStaticText)
                continue;
            SCOPED_TRACE(control->GetTypeName() + " " + std::to_string(control->GetID()));
            wxWindow* window = canvas.FindWindow(WxIdOfCtrl(control->GetID()));
            ASSERT_NE(window, nullptr);
            // A control that is not Visible (an item not in use, a browse button not asked for)
            // keeps its window hidden.
            if (!control->IsVisible()) {
                EXPECT_FALSE(window->IsShown());
                continue;
            }
            ++nWindows;
            EXPECT_TRUE(window->IsShown());
            const wxRect layout = WxRectOf(control->GetOffsetRect({}));
            const wxRect shown = window->GetRect();
            EXPECT_EQ(shown.GetPosition(), layout.GetPosition());
            EXPECT_EQ(shown.height, layout.height);
            EXPECT_EQ(shown.width, ExpectedWidth(*control, *window, screen.GetControlArea()));
            // A window without a face of its own shows the screen's background: in the gap
            // between glyph and label, inside a group box's frame.
            wxPoint bare;
            if (!BarePoint(*control, *window, bare))
                continue;
            EXPECT_EQ(PixelAt(picture, bare), PixelAt(beneath, bare)) << bare.x << "," << bare.y;
        }
        EXPECT_GT(nWindows, 0);
        canvas.ShowScreen(nullptr);
    }

    // Paints the screen's thumbnail, saves it as thumb_<name>.png and checks that every
    // visible control changed pixels inside its layout rectangle, that no two of them (labels
    // included) overlap and that no check box or radio label runs past its control.
    void ExpectControlsPainted(CVYXScreenBase& screen, const std::string& name)
    {
        const wxBitmap thumbnail = CScreenThumbnail::Paint(screen);
        ASSERT_TRUE(thumbnail.IsOk());
        EXPECT_EQ(thumbnail.GetSize(), wxSize(497, 362));
        const wxImage painted = thumbnail.ConvertToImage();
        ASSERT_TRUE(painted.SaveFile(ScreenshotPath("thumb_" + name), wxBITMAP_TYPE_PNG));
        EXPECT_EQ(CutLabels(screen), std::vector<std::string>());
        EXPECT_EQ(Overlapping(screen), std::vector<std::string>());

        // An empty text is laid out with no height: only controls with an area can show.
        std::vector<std::pair<CVYXCtrlBase*, CRect>> shown;
        for (const auto& control : screen.GetControls()) {
            if (control->IsVisible() && !control->GetOffsetRect({}).IsEmpty())
                shown.emplace_back(control.get(), control->GetOffsetRect({}));
        }
        ASSERT_FALSE(shown.empty());
        // The background alone: the same screen with every control hidden.
        for (auto& [control, rect] : shown)
            control->SetVisible(false);
        const wxImage background = CScreenThumbnail::Paint(screen).ConvertToImage();
        for (auto& [control, rect] : shown) {
            control->SetVisible(true);
            EXPECT_TRUE(DiffersInside(painted, background, rect))
                << control->GetTypeName() << " " << control->GetID() << " at " << rect.left
                << "," << rect.top << "," << rect.right << "," << rect.bottom;
        }
    }
};

TEST_F(ScreenGalleryPaint, EveryKindPaintsItsControlsInTheirRectangles)
{
    const std::vector<std::string> kinds = KindNames();
    ASSERT_EQ(kinds.size(), 14u);
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        std::unique_ptr<CVYXScreenBase> screen = LoadGalleryScreen(kind);
        ASSERT_NE(screen, nullptr);
        GiveItems(*screen, kEnglish);
        ExpectControlsPainted(*screen, FileName(kind));
    }
}

// A custom screen with one control of every kind, some in a state of their own.
TEST_F(ScreenGalleryPaint, EveryControlKindIsDrawnWithoutAWindow)
{
    std::unique_ptr<CVYXScreenBase> screen = EveryControlScreen();
    ASSERT_NE(screen, nullptr);
    ExpectControlsPainted(*screen, "custom_every_control");
}

// A theme with colours of its own: the controls take the style's colours, a side banner its
// picture.
TEST_F(ScreenGalleryPaint, CustomColoursAndTheSideBanner)
{
    m_document.m_strProjectTheme = "Ravolin Slate";
    for (const char* kind : {"Select Shortcut Folder", "License Agreement"}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<CVYXScreenBase> screen = LoadGalleryScreen(kind);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->m_Style.m_bCustomColors);
        ExpectControlsPainted(*screen, FileName(kind) + "_slate");
        screen->m_nBannerStyle = kBannerSide;
        ExpectControlsPainted(*screen, FileName(kind) + "_slate_side");
    }
}

// A radio label longer than its control runs on past the control's right edge in the picture,
// as the radio button's window widens to show it whole.
TEST_F(ScreenGalleryPaint, ALongRadioLabelIsPaintedWhole)
{
    std::unique_ptr<CVYXScreenBase> screen = LoadGalleryScreen("License Agreement");
    ASSERT_NE(screen, nullptr);
    screen->m_nBannerStyle = kBannerSide;
    screen->GetLanguageSelector().SetText(
        "IDS_CTRL_RADIOBTN_DISAGREE", "I do not agree to the terms of this long license agreement");
    const wxImage painted = CScreenThumbnail::Paint(*screen).ConvertToImage();
    ASSERT_TRUE(painted.SaveFile(ScreenshotPath("thumb_license_agreement_long_radio"),
                                 wxBITMAP_TYPE_PNG));
    CVYXCtrlBase* radio = screen->FindControlByID(CVYXScreenLicenseAgreement::kDisagreeID);
    ASSERT_NE(radio, nullptr);
    const CRect rect = radio->GetOffsetRect({});
    ASSERT_EQ(CutLabels(*screen).size(), 1u);
    radio->SetVisible(false);
    const wxImage background = CScreenThumbnail::Paint(*screen).ConvertToImage();
    EXPECT_TRUE(DiffersInside(painted, background,
                              {rect.right, rect.top, painted.GetWidth(), rect.bottom}));
}

// The designer's canvas with the real control windows: every kind's gallery screen, every
// control kind, and a theme with colours of its own under a side banner.
TEST_F(ScreenGalleryPaint, DesignCanvasShowsEveryKindWithItsWindows)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Screen");
    auto* canvas = new CScreenCanvas(frame, CScreenCanvas::EMode::Design,
                                     CScreenCanvas::ControlWindows());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(canvas, 0);
    frame->SetSizerAndFit(sizer);
    frame->Show();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(frame));
    EXPECT_EQ(canvas->GetClientRect(), (CRect{0, 0, 497, 362}));
    for (const std::string& kind : KindNames()) {
        SCOPED_TRACE(kind);
        std::unique_ptr<CVYXScreenBase> screen = LoadGalleryScreen(kind);
        ASSERT_NE(screen, nullptr);
        GiveItems(*screen, kEnglish);
        ExpectWindowsAtLayout(*canvas, *screen, FileName(kind));
    }
    std::unique_ptr<CVYXScreenBase> every = EveryControlScreen();
    ASSERT_NE(every, nullptr);
    ExpectWindowsAtLayout(*canvas, *every, "custom_every_control");

    m_document.m_strProjectTheme = "Ravolin Slate";
    every = EveryControlScreen();
    ASSERT_NE(every, nullptr);
    ASSERT_TRUE(every->m_Style.m_bCustomColors);
    every->m_nBannerStyle = kBannerSide;
    ExpectWindowsAtLayout(*canvas, *every, "custom_every_control_slate_side");
    frame->Destroy();
    ASSERT_TRUE(UiTest::WaitFor([frame] { return !wxTopLevelWindows.Find(frame); })) << "the frame was never destroyed";
}

// The preview's canvas with the real windows: a person's click on a button reaches the screen
// as the button's click report.
TEST_F(ScreenGalleryPaint, PreviewCanvasReportsAButtonClickToTheScreen)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Preview", wxPoint(40, 40));
    auto* canvas = new CScreenCanvas(frame, CScreenCanvas::EMode::Preview,
                                     CScreenCanvas::ControlWindows());
    frame->SetClientSize(canvas->GetSize());
    frame->Show();
    CRecordingScreen screen;
    screen.SetDocument(&m_document);
    auto texts = std::make_unique<CVYXLanguageFile>();
    texts->m_Language.m_nPrimary = kEnglish;
    texts->m_Language.m_bDefault = 1;
    screen.AddDefaultTexts(texts->m_aMessages);
    screen.GetLanguageFiles().push_back(std::move(texts));
    screen.GetLanguageSelector().SelectLanguage(kEnglish, {1});
    m_Themes.ApplyThemeToScreen(&screen, nullptr);
    screen.Add<CVYXCtrlButton>(kCtrlIDNext, {300, 320, 380, 343}).SetText("&Next >");
    canvas->ShowScreen(&screen);
    EXPECT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_TRUE(UiTest::WaitUntilPlaced(canvas));
    wxWindow* button = canvas->FindWindow(WxIdOfCtrl(kCtrlIDNext));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(UiTest::SaveScreenshot(canvas, "screen_preview_click").empty());

    ASSERT_TRUE(UiTest::Click(button->GetScreenRect().GetPosition() + wxPoint(20, 10))) << "the click never arrived";
    ASSERT_TRUE(UiTest::WaitFor([&] { return !screen.m_aMessages.empty(); }));
    EXPECT_EQ(screen.m_aMessages[0].nCtrlID, kCtrlIDNext);
    EXPECT_EQ(screen.m_aMessages[0].nMsgID, 110);
    canvas->ShowScreen(nullptr);
    frame->Destroy();
    ASSERT_TRUE(UiTest::WaitFor([frame] { return !wxTopLevelWindows.Find(frame); })) << "the frame was never destroyed";
}
