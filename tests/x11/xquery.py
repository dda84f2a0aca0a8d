"""The X queries the walks make at every poll (the program's windows, their titles, the active window), asked on one
connection of the test's own through libX11: a process for each query took much of a loaded machine's processor
time. Answers as xdotool gives them; `connect` returns None where libX11 cannot be loaded, and the caller asks
xdotool instead."""
import ctypes
import ctypes.util
import sys

IS_VIEWABLE = 2
SUCCESS = 0
ANY_PROPERTY_TYPE = 0


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class _ClassHint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.c_void_p), ("res_class", ctypes.c_void_p)]


class _WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


CLIENT_MESSAGE = 33
# What opens the data of a ping the program answers ("idle: N" in its trace): vcl/TestTrace.h's kTestPingMagic.
PING_MAGIC = 0x50474C52


class _ClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessageEvent), ("pad", ctypes.c_long * 24)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# A window may go between two questions about it: the error that names it is let pass (libX11's own handler would
# end the test).
_ignore_errors = _ERROR_HANDLER(lambda display, event: 0)


_loaded = []


def library():
    """libX11 with the functions the tests call declared, or None."""
    if _loaded:
        return _loaded[0]
    name = ctypes.util.find_library("X11")
    try:
        lib = ctypes.CDLL(name) if name else None
    except OSError:
        lib = None
    if lib:
        _declare(lib)
    _loaded.append(lib)
    return lib


def _declare(lib):
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XSetErrorHandler.restype = ctypes.c_void_p
    lib.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
    lib.XDefaultRootWindow.restype = ctypes.c_ulong
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XInternAtom.restype = ctypes.c_ulong
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                               ctypes.POINTER(ctypes.c_uint)]
    lib.XGetClassHint.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_ClassHint)]
    lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_WindowAttributes)]
    lib.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                       ctypes.c_long, ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    lib.XFree.argtypes = [ctypes.c_void_p]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    lib.XGetImage.restype = ctypes.POINTER(XImage)
    lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    lib.XAutoRepeatOff.argtypes = [ctypes.c_void_p]
    lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]


class Connection:
    def __init__(self, lib, display):
        self.lib = lib
        self.display = display
        self.root = lib.XDefaultRootWindow(display)
        self.atoms = {}

    def atom(self, name):
        if name not in self.atoms:
            self.atoms[name] = self.lib.XInternAtom(self.display, name.encode(), 0)
        return self.atoms[name]

    def children(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.lib.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                   ctypes.byref(children), ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            self.lib.XFree(children)
        return found

    def window_class(self, window):
        hint = _ClassHint()
        if not self.lib.XGetClassHint(self.display, window, ctypes.byref(hint)):
            return None
        value = ctypes.string_at(hint.res_class).decode("latin-1") if hint.res_class else ""
        for pointer in (hint.res_name, hint.res_class):
            if pointer:
                self.lib.XFree(pointer)
        return value

    def viewable(self, window):
        attributes = _WindowAttributes()
        if not self.lib.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return False
        return attributes.map_state == IS_VIEWABLE

    def property(self, window, name):
        """(format, bytes) of a property of the window ((0, b"") when it has none), or None when the window is
        gone."""
        kind, form = ctypes.c_ulong(), ctypes.c_int()
        items, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if self.lib.XGetWindowProperty(self.display, window, self.atom(name), 0, 1 << 20, 0, ANY_PROPERTY_TYPE,
                                       ctypes.byref(kind), ctypes.byref(form), ctypes.byref(items),
                                       ctypes.byref(after), ctypes.byref(data)) != SUCCESS:
            return None
        try:
            if not kind.value or not data.value:
                return 0, b""
            # Items of format 32 come as the C type long.
            size = {8: 1, 16: ctypes.sizeof(ctypes.c_short), 32: ctypes.sizeof(ctypes.c_long)}[form.value]
            return form.value, ctypes.string_at(data.value, items.value * size)
        finally:
            if data.value:
                self.lib.XFree(data)

    def windows_of_class(self, wanted, only_visible):
        """The windows whose class is `wanted` (letter case aside), in xdotool's order: the root window's children,
        then their children. A program's windows lie no deeper: its own windows are children of the root window
        and, once the window manager frames them, of their frames; of a frame's children only the window it frames
        (one the window manager lists as its client) is looked at, not its title bar and buttons."""
        def matches(window):
            name = self.window_class(window)
            return name is not None and name.lower() == wanted.lower()

        top = self.children(self.root)
        if only_visible:
            # A window is viewable only when every window above it is: an unmapped frame's client is not.
            top = [window for window in top if self.viewable(window)]
        found = [window for window in top if matches(window)]
        clients = set(self.window_list(self.root, "_NET_CLIENT_LIST"))
        for frame in top:
            found += [window for window in self.children(frame) if window in clients and matches(window) and
                      (not only_visible or self.viewable(window))]
        return found

    def title(self, window):
        """The window's title as xdotool reads it (_NET_WM_NAME, else WM_NAME), or None when the window is gone."""
        for name in ("_NET_WM_NAME", "WM_NAME"):
            value = self.property(window, name)
            if value is None:
                return None
            if value[0] == 8:
                return value[1].decode("utf-8", errors="replace")
        return ""

    def window_list(self, window, name):
        """The windows a root property of format 32 lists (_NET_ACTIVE_WINDOW, _NET_CLIENT_LIST_STACKING)."""
        value = self.property(window, name)
        if not value or value[0] != 32:
            return []
        size = ctypes.sizeof(ctypes.c_long)
        return [int.from_bytes(value[1][i:i + size], sys.byteorder) for i in range(0, len(value[1]), size)]

    def ping(self, window, number):
        """Sends the program that made `window` ping `number`, after every input the X server has had so far."""
        event = _Event()
        message = event.xclient
        message.type = CLIENT_MESSAGE
        message.window = window
        message.message_type = self.atom("_PELAGOR_TEST_PING")
        message.format = 32
        message.data[0], message.data[1] = PING_MAGIC, number
        self.lib.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.lib.XSync(self.display, 0)

    def active_window(self):
        active = self.window_list(self.root, "_NET_ACTIVE_WINDOW")
        return active[0] if active and active[0] else None


_connections = {}


def connect(display_name):
    """The connection to the display `display_name` (made once), or None where libX11 cannot be used."""
    if display_name not in _connections:
        lib = library()
        display = lib.XOpenDisplay(display_name.encode()) if lib else None
        if display:
            lib.XSetErrorHandler(_ignore_errors)
        _connections[display_name] = Connection(lib, display) if display else None
    return _connections[display_name]
