"""Prints the README's performance table in Markdown from the benchmark programs' JSON output.

Usage: readme_table.py RESULTS_FOLDER
The folder holds one PROGRAM.json per benchmark program (--benchmark_out). Every row names the
benchmark it comes from; a reference measured in the same run stands beside its figure with the
ratio of the two.
"""
import json
import os
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


class Results:
    def __init__(self, folder):
        self.runs = {}
        for name in sorted(os.listdir(folder)):
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    data = json.load(f)
                self.context = data["context"]
                for run in data["benchmarks"]:
                    self.runs[run["name"]] = run

    def run(self, key):
        """The run named key, or key followed by the options the name carries ("/iterations:5")."""
        for name, run in self.runs.items():
            if (name == key or name.startswith(key + "/")) and not run.get("error_occurred"):
                return run
        return None

    def seconds(self, key):
        """Wall time where the benchmark measures it (files written, waits), else time on the processor."""
        run = self.run(key)
        if run is None:
            return None
        wall = "real_time" in run["name"] or "manual_time" in run["name"]
        return run["real_time" if wall else "cpu_time"] * UNITS[run["time_unit"]]

    def counter(self, key, name):
        run = self.run(key)
        return run.get(name) if run else None


def duration(seconds):
    if seconds is None:
        return "not measured"
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6)):
        if seconds >= scale:
            return "%.3g %s" % (seconds / scale, unit)
    return "%.3g ns" % (seconds / 1e-9)


def ratio(figure, reference):
    if figure is None or reference is None or reference == 0:
        return ""
    return "%.2f×" % (figure / reference)


def main():
    r = Results(sys.argv[1])
    rows = []

    def row(what, figure, target="", reference=""):
        rows.append((what, figure, reference, target))

    def timed(what, key, target="", reference_name=None, reference_key=None):
        figure = r.seconds(key)
        reference = ""
        if reference_key:
            base = r.seconds(reference_key)
            reference = "%s %s: %s" % (reference_name, duration(base), ratio(figure, base)) if base else \
                reference_name + ": not measured"
        row(what, duration(figure), target, reference)

    def paired(reference_name, key, reference_ms, median_ratio, megabytes=None):
        """A reference measured in alternating pairs with the figure, from the figure's counters."""
        ms, ratio_of_pairs = r.counter(key, reference_ms), r.counter(key, median_ratio)
        if ms is None or ratio_of_pairs is None:
            return reference_name + ": not measured"
        size = " (%.1f MB)" % megabytes if megabytes else ""
        return "%s %s%s: %.2f× (median of alternating pairs)" % (reference_name, duration(ms * 1e-3), size,
                                                                  ratio_of_pairs)

    def both(key_a, key_b):
        return "%s / %s" % (duration(r.seconds(key_a)), duration(r.seconds(key_b)))

    def frame_time(key):
        rate = r.counter(key, "items_per_second")
        return 1 / rate if rate else None

    def frames(key):
        seconds = frame_time(key)
        return "%.1f M frames/s (%.0f ns)" % (1e-6 / seconds, seconds * 1e9) if seconds else "not measured"

    timed("`MakeValue` through the binding (12-bit field, scaled, rounded to 2 decimals)",
          "BM_MakeValue/rounded:1", "< 20 ns", "hand-written bit extraction", "BM_HandWrittenDecode/rounded:1")
    timed("`MakeValue` without rounding", "BM_MakeValue/rounded:0", "", "hand-written bit extraction",
          "BM_HandWrittenDecode/rounded:0")
    timed("`qv_Average`", "BM_Average")
    timed("filing a frame of an identifier already among 4000", "BM_FileFrameOfHeldIdentifier", "< 300 ns")
    timed("filing the 4001st identifier, smaller than all (every entry and 50 bound channels move)",
          "BM_FileFrameOfNewSmallestIdentifier")
    row("one oscilloscope background draw, 524 × 320, six channels (free-run / trigger mode)",
        both("BM_ScreenBackground/trigger:0", "BM_ScreenBackground/trigger:1"))
    timed("one free-run redraw, six channels over a full ring of 3001 samples", "BM_FreeRunRedraw", "< 2 ms")
    timed("one trigger redraw, six channels, about 1500 points each side of the trigger", "BM_TriggerRedraw",
          "< 2 ms")

    cell_bytes = r.counter("AssignBuffer", "bytes_per_cell")
    row("data-log workbook 20,001 × 51: build the sheet and assign the buffer",
        "%s, %.1f bytes a cell" % (duration(r.seconds("AssignBuffer")), cell_bytes) if cell_bytes else
        "not measured")
    xls_mb = r.counter("SaveXls", "file_MB")
    xlwt_mb = r.counter("XlwtReference", "file_MB")
    xlwt_seconds = r.seconds("XlwtReference")
    row("the same, then save as .xls (file size)",
        "%s (%.1f MB)" % (duration(r.seconds("SaveXls")), xls_mb) if xls_mb else "not measured", "< 0.5 s",
        "xlwt %s (%.1f MB): %s, file %s" % (duration(xlwt_seconds), xlwt_mb, ratio(r.seconds("SaveXls"), xlwt_seconds),
                                           ratio(xls_mb, xlwt_mb)) if xlwt_mb else
        "xlwt: not installed (python3-xlwt)")
    xlsx_mb = r.counter("SaveXlsx", "file_MB")
    row("the same, then save as .xlsx, the written file read back (file size)",
        "%s (%.1f MB)" % (duration(r.seconds("SaveXlsx")), xlsx_mb) if xlsx_mb else "not measured", "< 2 s",
        paired("plain libxlsxwriter", "SaveXlsx", "plain_ms", "time_ratio_to_plain",
               r.counter("SaveXlsx", "plain_file_MB")))
    timed("of that save, reading the written file back (every part there and whole, the sheet's rows)",
          "ReadBackXlsx")

    def per_vendor(key, counter):
        values = [r.counter("%s/%d" % (key, v), counter) for v in (1, 2, 3)]
        return [x for x in values if x]

    def span(values, scale, form, unit):
        if not values:
            return "not measured"
        low, high = form % (min(values) / scale), form % (max(values) / scale)
        return "%s %s" % (low if low == high else low + "–" + high, unit)

    rates = per_vendor("BM_ReceivePathFastReplay", "items_per_second")
    plain_rates = per_vendor("BM_ReceivePathFastReplay", "plain_loop_frames_per_second")
    plain_ratios = per_vendor("BM_ReceivePathFastReplay", "time_ratio_to_plain_loop")
    row("receive path, driver stand-in in fast replay to the filed table (CANUSB, Interface, Kvaser)",
        span(rates, 1e6, "%.1f", "M frames/s"), "> 1 M/s; time ≤ 1.05× the loop without the flood rule",
        "the loop without the flood rule %s: %s (median of alternating pairs)" % (
            span(plain_rates, 1e6, "%.1f", "M frames/s"), " / ".join("%.2f×" % x for x in plain_ratios))
        if plain_ratios else "")
    row("the 30 ms tick while a device floods the bus for 5 s (fast replay, looped; 50 channels with "
        "statistics, a CSV log row each tick; CANUSB, Interface, Kvaser)",
        span(per_vendor("BM_TicksDuringFlood", "ticks_per_second"), 1, "%.1f", "ticks a second"),
        "≥ 30 a second")
    timed("one tick over 50 bound channels: decode only", "BM_TickOver50Channels/0")
    timed("one tick: all 50 refreshed with statistics, plus a log row", "BM_TickOver50Channels/2", "< 0.3 ms")
    short_us = r.counter("BM_PanelRefresh", "short_values_us")
    long_us = r.counter("BM_PanelRefresh", "long_values_us")
    row("one tick with every value new on the real 50-channel panel, its labels painted into the offscreen "
        "window, with statistics: long values (15 significant digits)",
        duration(long_us * 1e-6) if long_us else "not measured", "≤ 1.3× short values",
        "short values (\"-38.4\") %s: %s (processor time, ticked in turn)" % (duration(short_us * 1e-6),
                                                                            ratio(long_us, short_us))
        if short_us else "")
    flood_ms = r.counter("BM_PanelTickSpacingDuringFlood", "flood_tick_ms")
    real_time_ms = r.counter("BM_PanelTickSpacingDuringFlood", "real_time_tick_ms")
    row("time from one tick to the next on the shown 50-channel panel with long values while a device floods the "
        "bus (fast replay, looped; a CSV log row each tick)",
        duration(flood_ms * 1e-3) if flood_ms else "not measured", "≤ 1.2× real time",
        "the same frames replayed in real time (8000 a second) %s: %s (in turn, 4 s each)" % (
            duration(real_time_ms * 1e-3), ratio(flood_ms, real_time_ms)) if real_time_ms else "")
    flood_row_ms = r.counter("BM_ProgramTickSpacingDuringFlood", "flood_row_ms")
    real_time_row_ms = r.counter("BM_ProgramTickSpacingDuringFlood", "real_time_row_ms")
    row("time from one row to the next in the built program's own CSV log, a row every tick, on Xvfb, its 50-channel "
        "panel with long values while a device floods the bus (fast replay, looped)",
        duration(flood_row_ms * 1e-3) if flood_row_ms else "not measured (needs xvfb-run and xdotool)",
        "≤ 1.2× real time",
        "the same frames replayed in real time %s: %s (in turn, 5 s each)" % (
            duration(real_time_row_ms * 1e-3), ratio(flood_row_ms, real_time_row_ms)) if real_time_row_ms else "")
    row("appending a log row (workbook / CSV)", both("BM_AppendLogRow/1", "BM_AppendLogRow/2"))
    timed("log writer: a full buffer (20,001 × 51) as CSV", "BM_WriteFullBuffer/2", "< 150 ms")
    row("log writer: a full buffer as .xls", duration(r.seconds("BM_WriteFullBuffer/1")), "≤ 1.5× the layer",
        paired("the layer's own build and save", "BM_WriteFullBuffer/1", "reference_ms", "time_ratio_to_reference"))
    row("log writer: a full buffer as .xlsx, the written file read back", duration(r.seconds("BM_WriteFullBuffer/3")),
        "≤ 1.2× plain",
        paired("plain libxlsxwriter", "BM_WriteFullBuffer/3", "reference_ms", "time_ratio_to_reference"))
    row("the tick that takes a buffer's last row and hands the buffer over to be written on a thread of its own: "
        "CSV / .xls / .xlsx",
        "%s / %s" % (both("BM_TickHandingOverFullBuffer/2", "BM_TickHandingOverFullBuffer/1"),
                     duration(r.seconds("BM_TickHandingOverFullBuffer/3"))), "< 1 ms")
    idle = r.counter("BM_IdleSessionCpu", "cpu_percent_of_one_core")
    sleep = r.counter("BM_OneMillisecondSleepLoopCpu", "cpu_percent_of_one_core")
    row("CPU of an idle session over 10 s", "%.1f %% of one core" % idle if idle is not None else "not measured",
        "< 3 %", "a bare 1 ms sleep loop %.1f %%: %s" % (sleep, ratio(idle, sleep)) if sleep is not None else "")
    program = r.counter("BM_ProgramIdleCpu", "cpu_percent_of_one_core")
    program_sleep = r.counter("BM_ProgramIdleCpu", "sleep_loop_cpu_percent")
    row("CPU of the built program over 10 s, on Xvfb, its 50-channel panel connected to a device that sends nothing "
        "(a CSV log row every 300 ms)",
        "%.1f %% of one core" % program if program is not None else "not measured (needs xvfb-run and xdotool)",
        "< 3 %",
        "a bare 1 ms sleep loop, right after it %.1f %%: %s" % (program_sleep, ratio(program, program_sleep))
        if program_sleep is not None else "")
    row("CANUSB `canusb_Read`, fast replay", frames("BM_CanusbRead"), "> 2 M/s")
    row("Interface `CanReceiveMessage`, fast replay", frames("BM_InterfaceRead"), "> 2 M/s")
    row("Kvaser `canRead`, fast replay", frames("BM_KvaserRead"), "> 2 M/s")
    timed("full device discovery with the shipped bus (three searches, 255 Interface ports)",
          "BM_DiscoveryWithShippedBus", "< 50 ms")
    per_frame = frame_time("BM_ReadCandumpLog")
    per_line = frame_time("BM_CountLogLines")
    row("reading a device's candump log of 1 M frames, a frame", duration(per_frame), "< 150 ns",
        "plain line count (`std::getline`) %s: %s" % (duration(per_line), ratio(per_frame, per_line))
        if per_line else "")

    print("Measured by `scripts/bench` (benchmarks built in Release) on %s, %d logical cores." % (
        processor_model(), r.context.get("num_cpus", 0)))
    print()
    print("| what | figure | reference in the same run | target |")
    print("| --- | --- | --- | --- |")
    for what, figure, reference, target in rows:
        print("| %s | %s | %s | %s |" % (what, figure, reference, target))


def processor_model():
    with open("/proc/cpuinfo", encoding="utf-8") as f:
        for line in f:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return "unknown processor"


main()
