#!/usr/bin/env python3
"""Start-up of the designer as a whole process, against gLabels when it is installed.

Each run starts the program on the twin design (bench/make_peer_twin.cpp) on an X server of its own
(Xvfb, no window manager, a session bus) and times it from the start of the process until its main window is
mapped; then the program is ended. The designer (A) and glabels-3 (B) run in turn, A B A B, after
one run of each that is not counted (the first start fills the user's folders, fonts get cached).
Medians, the ratio of the medians, the CPU time the programs used, and the machine's load.

  python3 bench/peer_startup.py [--build build-release] [--runs 7] [--display :140]
"""
import argparse
import ctypes
import os
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


class MapWatcher:
    """Reports the names of top-level windows as they are mapped on a display."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
            ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_void_p)]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XSetErrorHandler.restype = ctypes.c_void_p
        # A window gone before its name is read must not end the watcher.
        self._on_error = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        self.x.XSetErrorHandler(self._on_error)
        self.dpy = self.x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {display}")
        root = self.x.XDefaultRootWindow(self.dpy)
        self.x.XSelectInput(self.dpy, root, SUBSTRUCTURE_NOTIFY_MASK)
        self.x.XFlush(self.dpy)
        self.names = [self.x.XInternAtom(self.dpy, n, 0) for n in (b"_NET_WM_NAME", b"WM_NAME")]

    def _name(self, window):
        for atom in self.names:
            kind, fmt = ctypes.c_ulong(), ctypes.c_int()
            count, rest, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
            if self.x.XGetWindowProperty(self.dpy, window, atom, 0, 1024, 0, 0, ctypes.byref(kind),
                                         ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(rest),
                                         ctypes.byref(data)) == 0 and data.value:
                text = ctypes.string_at(data.value, count.value).decode("utf-8", "replace")
                self.x.XFree(data)
                if text:
                    return text
        return ""

    def drain(self):
        while self.x.XPending(self.dpy):
            event = XEvent()
            self.x.XNextEvent(self.dpy, ctypes.byref(event))

    def wait_for(self, pattern, deadline):
        """Seconds-clock time at which a window whose name matches pattern was mapped, or None."""
        fd = self.x.XConnectionNumber(self.dpy)
        while time.monotonic() < deadline:
            if not self.x.XPending(self.dpy):
                select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
                continue
            event = XEvent()
            self.x.XNextEvent(self.dpy, ctypes.byref(event))
            if event.type != MAP_NOTIFY:
                continue
            seen = time.monotonic()
            window = event.pad[5]  # XMapEvent.window
            if re.search(pattern, self._name(window)):
                return seen
        return None


def start_xvfb(display):
    number = display.lstrip(":")
    if os.path.exists(f"/tmp/.X11-unix/X{number}"):
        raise RuntimeError(f"display {display} is in use; pick another with --display")
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            return server
        time.sleep(0.05)
    server.kill()
    raise RuntimeError("Xvfb did not start")


def start_session_bus():
    """A session bus as a desktop has one (without it both programs try to launch one at every start);
    its address and its process id, or None."""
    if not shutil.which("dbus-daemon"):
        return None
    out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                         capture_output=True, text=True, check=True).stdout.split()
    return out[0], int(out[1])


def one_run(command, env, watcher, pattern, cwd, timeout=60):
    """Wall seconds to the main window and the CPU seconds the program used until then."""
    watcher.drain()
    started = time.monotonic()
    program = subprocess.Popen(command, env=env, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    mapped = watcher.wait_for(pattern, started + timeout)
    cpu = None
    try:
        with open(f"/proc/{program.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
            tick = os.sysconf("SC_CLK_TCK")
            cpu = (int(fields[11]) + int(fields[12])) / tick  # utime + stime
    except OSError:
        pass
    os.killpg(program.pid, signal.SIGTERM)
    try:
        program.wait(10)
    except subprocess.TimeoutExpired:
        os.killpg(program.pid, signal.SIGKILL)
        program.wait()
    if mapped is None:
        raise RuntimeError(f"{command[0]}: no window matching {pattern!r} within {timeout} s")
    return mapped - started, cpu


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(here, "..", "build-release"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--display", default=":140")
    args = parser.parse_args()
    binaries = os.path.join(os.path.abspath(args.build), "bin")
    oravix = os.path.join(binaries, "oravix")
    peer = shutil.which("glabels-3")

    with tempfile.TemporaryDirectory(prefix="peer-startup-") as work:
        subprocess.run([os.path.join(binaries, "make_peer_twin"), work], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        server = start_xvfb(args.display)
        bus = None
        try:
            env = dict(os.environ, DISPLAY=args.display, QT_QPA_PLATFORM="xcb",
                       ORAVIX_DOCUMENTS_DIR=f"{work}/docs", ORAVIX_SETTINGS_DIR=f"{work}/settings",
                       XDG_DATA_HOME=f"{work}/share", XDG_CONFIG_HOME=f"{work}/config",
                       XDG_CACHE_HOME=f"{work}/cache", XDG_RUNTIME_DIR=f"{work}/run", TMPDIR=f"{work}/tmp",
                       HOME=f"{work}/home")
            for d in ("docs", "settings", "share", "config", "cache", "run", "tmp", "home"):
                os.makedirs(f"{work}/{d}", exist_ok=True)
            os.chmod(f"{work}/run", 0o700)
            bus = start_session_bus()
            if bus:
                env["DBUS_SESSION_BUS_ADDRESS"] = bus[0]
            watcher = MapWatcher(args.display)
            programs = [("oravix", [oravix, f"{work}/peer.dgo"], r"^Velmora Ora Vix \[")]
            if peer:
                programs.append(("glabels-3", [peer, f"{work}/peer.glabels"], r"gLabels|peer"))
            else:
                print("glabels-3 is not installed: the designer alone is measured", file=sys.stderr)
            # In the twin's folder: gLabels finds the picture relative to it.
            for _, command, pattern in programs:  # not counted
                one_run(command, env, watcher, pattern, work)
            walls = {name: [] for name, _, _ in programs}
            cpus = {name: [] for name, _, _ in programs}
            loads = []
            for _ in range(args.runs):
                for name, command, pattern in programs:
                    wall, cpu = one_run(command, env, watcher, pattern, work)
                    walls[name].append(wall)
                    if cpu is not None:
                        cpus[name].append(cpu)
                loads.append(os.getloadavg()[0])
        finally:
            if bus:
                os.kill(bus[1], signal.SIGTERM)
            server.terminate()
            server.wait()

    print(f"start-up to the main window, {args.runs} runs each, in turn")
    for name, _, _ in programs:
        cpu = f", CPU {statistics.median(cpus[name]):.3f} s" if cpus[name] else ""
        print(f"  {name:10s} median {statistics.median(walls[name]):.3f} s "
              f"(min {min(walls[name]):.3f}, max {max(walls[name]):.3f}){cpu}")
    if peer:
        ratio = statistics.median(walls["oravix"]) / statistics.median(walls["glabels-3"])
        print(f"  ratio oravix / glabels-3: {ratio:.3f}")
    print(f"  load average (1 min) during the runs: {min(loads):.1f} to {max(loads):.1f}")


if __name__ == "__main__":
    main()
