#include "ui/win32/form1_window.h"

// Needs windows.h before it.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>

#include "daycount/count_days.h"
#include "ui/win32/bounded_entry.h"
#include "ui/win32/control_plan.h"
#include "ui/win32/message_box.h"
#include "ui/win32/text_conversion.h"
#include "ui/win32/text_rooms.h"

namespace harusem::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"" HARUSEM_WINDOW_CLASS;
// A fixed border with a title bar whose only button is the close box.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = 0;

// The day count's icon kinds are the style values of MessageBoxW: they are passed as they are.
static_assert(static_cast<UINT>(daycount::IconKind::Error) == MB_ICONERROR);
static_assert(static_cast<UINT>(daycount::IconKind::Information) == MB_ICONINFORMATION);

struct ChildClass {
  const wchar_t* name;
  DWORD style;
  DWORD exStyle;
};

ChildClass ChildClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::TextBox:
      return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::Label:
      // Vertically centred, as a label in the toolkits is; "&" is shown, not a mnemonic.
      return {L"STATIC", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, 0};
    case ControlKind::PushButton:
      // BS_PUSHBUTTON, not BS_DEFPUSHBUTTON: Enter in a box must press nothing.
      return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
  }
  return {L"STATIC", 0, 0};
}

ATOM RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The colour a label's background is drawn in, so that the labels are invisible as boxes.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  return RegisterClassExW(&windowClass);
}

UniqueIcon ProgramIcon(HINSTANCE instance, int size) {
  return UniqueIcon(static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(kIconResourceId), IMAGE_ICON, size, size, 0)));
}

// The size of the whole window, frame and title bar included, around Form1's client area
// scaled by `factor`.
SIZE WindowSizeFor(UINT dpi, double factor) {
  const PixelSize client = Scaled(kForm1.clientSize, factor);
  RECT rect{0, 0, client.width, client.height};
  AdjustWindowRectExForDpi(&rect, kWindowStyle, FALSE, kWindowExStyle, dpi);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// The client area that the work area of `monitor` leaves a window of kWindowStyle, frame and
// title bar taken off.
PixelSize ScreenRoom(HMONITOR monitor, UINT dpi) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return {};
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, kWindowExStyle, dpi);
  const RECT& work = info.rcWork;
  return {(work.right - work.left) - (frame.right - frame.left),
          (work.bottom - work.top) - (frame.bottom - frame.top)};
}

}  // namespace

UniqueFont MessageFont(UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
    return nullptr;
  return UniqueFont(CreateFontIndirectW(&metrics.lfMessageFont));
}

Form1::Form1(HINSTANCE instance, TodayClock today) : instance_(instance), today_(std::move(today)) {
  static const ATOM windowClass = RegisterWindowClass(instance, &Form1::WindowProc);
  if (!windowClass) return;
  // Sized in OnCreate, once the window knows the screen it is on. window_ is set as soon as
  // the first message arrives, for the handlers; a failed creation leaves it null.
  window_ =
      CreateWindowExW(kWindowExStyle, kWindowClass, ToWide(kForm1.caption).c_str(), kWindowStyle,
                      CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, this);
}

Form1::~Form1() {
  if (window_) DestroyWindow(window_);
}

void Form1::Show(int showCommand) {
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
}

LRESULT CALLBACK Form1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  return self->HandleMessage(window, message, wParam, lParam);
}

LRESULT Form1::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate() ? 0 : -1;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam));
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_SETTINGCHANGE:
      // "Make text bigger" and the other font settings change the message font.
      if (wParam == SPI_SETNONCLIENTMETRICS) OnFontChanged();
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_THEMECHANGED:
      // A visual style may come with fonts and edges of its own.
      OnFontChanged();
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_SYSCOLORCHANGE:
      OnColoursChanged();
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_NCDESTROY:
      // The last message: none after it may reach this object, which can be gone by then.
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      return DefWindowProcW(window, message, wParam, lParam);
    default:
      // window_ is null from WM_DESTROY on; the window itself still takes messages.
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

bool Form1::OnCreate() {
  HWND above = HWND_TOP;
  for (const ControlLayout* layout : CreationOrder(kForm1)) {
    const ChildClass childClass = ChildClassOf(layout->kind);
    const int id = ControlId(kForm1, *layout);
    HWND control = CreateWindowExW(
        childClass.exStyle, childClass.name, ToWide(layout->caption).c_str(),
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | childClass.style, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    if (!control) return false;
    // Stacked explicitly, since the dialog keys and the painting both follow this order.
    SetWindowPos(control, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = control;
    controls_[static_cast<std::size_t>(id - kFirstControlId)] = control;
    if (layout->kind == ControlKind::TextBox && !BoundEntry(control)) return false;
  }
  focus_ = Control(FocusOrder(kForm1).front()->name);

  OnFontChanged();
  return true;
}

void Form1::OnCommand(int id, HWND control, UINT code) {
  HWND command1 = Control("Command1");
  if (control == command1 && code == BN_CLICKED) {
    OnCommand1Click();
  } else if (id == IDOK && GetFocus() == command1) {
    // Enter, which the dialog keys report as IDOK when no button is the default: it presses
    // the button only while the button has the focus.
    OnCommand1Click();
  }
  // IDCANCEL (Escape) and Enter in a box do nothing.
}

void Form1::OnActivate(UINT state) {
  // Left to itself Windows would put the focus on the window rather than a control each time
  // it becomes active again, after a message box too.
  if (state == WA_INACTIVE) {
    HWND focused = GetFocus();
    if (focused && IsChild(window_, focused)) focus_ = focused;
  } else if (focus_) {
    SetFocus(focus_);
  }
}

void Form1::OnDpiChanged(UINT dpi, const RECT& suggested) {
  // Windows suggests the old size scaled by the new DPI: right for the place, but the message
  // font need not scale by the same factor, so the size is worked out anew.
  const SIZE size =
      WindowSizeFor(dpi, FitToFont(dpi, MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST)));
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, size.cx, size.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form1::OnColoursChanged() {
  // Only top-level windows are told, and common controls, which the manifest makes these, keep
  // what they took of the colours until they are told too. The system repaints every window
  // in the new colours itself.
  for (HWND control : controls_) SendMessageW(control, WM_SYSCOLORCHANGE, 0, 0);
}

void Form1::OnFontChanged() {
  const UINT dpi = GetDpiForWindow(window_);
  const SIZE size =
      WindowSizeFor(dpi, FitToFont(dpi, MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST)));
  SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form1::OnDestroy() {
  window_ = nullptr;
  PostQuitMessage(0);
}

void Form1::OnCommand1Click() {
  const daycount::DayCountOutcome outcome = daycount::CountDays(
      ToUtf8(WindowText(Control("Text1"))), ToUtf8(WindowText(Control("Text2"))),
      ToUtf8(WindowText(Control("Text3"))), today_());
  // The text's CR LF is the line break of a Windows message box already.
  ShowMessageBox(window_, ToWide(outcome.text), ToWide(outcome.title),
                 MB_OK | static_cast<UINT>(outcome.icon),
                 messageFontHasHangul_ ? nullptr : font_.get());
}

double Form1::FitToFont(UINT dpi, HMONITOR monitor) {
  UniqueFont messageFont = MessageFont(dpi);
  const HFONT asked = messageFont.get();
  UniqueFont font = WithHangul(std::move(messageFont));
  // The two are alive together when WithHangul makes another, so their handles differ.
  messageFontHasHangul_ = font.get() == asked;
  for (HWND control : controls_)
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  // Measured where the controls stand when their texts fit, as the boxes' margins are.
  PlaceControls(ScaleFactor(dpi));
  const double factor =
      FormScale(dpi, MeasureTextRooms(window_, font.get(), dpi), ScreenRoom(monitor, dpi));
  PlaceControls(factor);
  // The old font and icons go only once nothing uses them any more.
  font_ = std::move(font);

  UniqueIcon smallIcon = ProgramIcon(instance_, GetSystemMetricsForDpi(SM_CXSMICON, dpi));
  UniqueIcon bigIcon = ProgramIcon(instance_, GetSystemMetricsForDpi(SM_CXICON, dpi));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon.get()));
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon.get()));
  smallIcon_ = std::move(smallIcon);
  bigIcon_ = std::move(bigIcon);
  return factor;
}

void Form1::PlaceControls(double factor) {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const PixelRect rect = Scaled(kForm1.controls[i].rect, factor);
    SetWindowPos(controls_[i], nullptr, rect.left, rect.top, rect.width, rect.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

HWND Form1::Control(std::string_view name) const {
  const ControlLayout* layout = FindControl(kForm1, name);
  return layout ? controls_[static_cast<std::size_t>(ControlId(kForm1, *layout) - kFirstControlId)]
                : nullptr;
}

int RunMessageLoop(HWND window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

int RunForm1(HINSTANCE instance, int showCommand, TodayClock today) {
  // Version 6 of the common controls, which the manifest asks for: the system's visual style.
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  Form1 form1(instance, std::move(today));
  if (!form1.handle()) return 1;
  form1.Show(showCommand);
  return RunMessageLoop(form1.handle());
}

}  // namespace harusem::win32

namespace harusem {

std::chrono::year_month_day LocalToday() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return std::chrono::year{now.wYear} / now.wMonth / now.wDay;
}

}  // namespace harusem
