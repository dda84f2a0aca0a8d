#!/usr/bin/env python3
"""Writes seeds of the sizes users' files really have for the readers of downloaded and exported files.

fuzz/large_seeds.py OUT_FOLDER

A dive computer's DL7 download is 70 to 700 KB, a logbook or an XML export some hundreds of KB, a memory log
tens of KB: the seeds in fuzz/corpus/ are a few hundred bytes, so the campaign never reached the readers' work on
long dives and many dives, nor the species archive's capacity of 1,200 records. This makes, for each harness, seeds of that size (OUT_FOLDER/<harness>/...), the same
bytes on every run, with each harness's leading control bytes as its small seeds have them. The replay test
and fuzz/run.sh read them beside fuzz/corpus/<harness>/.
"""
import math
import os
import struct
import sys


def crlf(lines):
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def depth_at(t, samples, deepest):
    """A square dive profile: down in the first tenth, a gentle wave at the bottom, up in the last tenth."""
    down = max(1, samples // 10)
    if t < down:
        d = deepest * t / down
    elif t >= samples - down:
        d = deepest * (samples - 1 - t) / down
    else:
        d = deepest - 3 + 3 * math.sin(t / 17.0)
    return max(0.0, d)


# DL7 -----------------------------------------------------------------------------------------------------------

def dl7_download(dives, samples, level=3, doppler=False, interval=4):
    """A level-1 (.zxu) or level-3 (.zxl) download of `dives` dives of `samples` samples, one every `interval`
    seconds (a modern computer records every 2 to 5 seconds: an hour's dive is some 900 samples)."""
    ext = "ZXU" if level == 1 else "ZXL"
    lines = [
        "FSH|^~\\&{}|PLGw01^MARw22^B|%s|20160201123000+0100^S|" % ext,
        "ZRH|^~\\&{}|Computer||MFWA|ThM|C|bar|L|",
        "ZAR{Dive digitally compiled DL7 (level %d) export file containing %d dives}" % (level, dives),
    ]
    if level >= 3:
        lines.append("ZPD|7^^^^1|||||||19800101||2|150^1|70^1|")
    for n in range(1, dives + 1):
        day = 1 + (n - 1) // 3
        hour = 8 + 2 * ((n - 1) % 3)
        start = "201602%02d%02d0000" % (day, hour)
        deepest = 12 + (n * 7) % 30
        lines.append("ZDH|%d|%d|I|Q%dS|%s||12|||" % (n, n, interval, start))
        lines.append("ZDP{")
        for t in range(samples):
            d = depth_at(t, samples, deepest)
            if t == 0:
                lines.append("|0.00|0.00|1.21|||||%d|" % (14 + n % 6))
            elif t % 30 == 0:
                lines.append("|%.2f|%.2f||||||%d|" % (t * interval / 60.0, d, 14 + (t // 30) % 4))
            else:
                lines.append("|%.2f|%.2f||" % (t * interval / 60.0, d))
        lines.append("ZDP}")
        minutes = samples * interval // 60
        end = "201602%02d%02d%02d00" % (day, hour + minutes // 60, minutes % 60)
        lines.append("ZDT|%d|%d|%.1f|%s|18|150|" % (n, n, deepest, end))
        if level >= 3:
            lines.append("ADD|%d|%d|A|%d|B|1.03|1.013|18|5|3|999|40|10|200|6|20|1|Punta %d|Jacket|Guide|1|0||50|5||"
                         % (n, n, samples * interval // 60, n))
            lines.append("GPS|%d|%d|Italia|Liguria|GE|Camogli|Porto|44.3456|9.1552|0.2|Punta Faro|3|3|2|+0100|"
                         % (n, n))
        if doppler:
            lines.append("DOP|%d|%d|Bolle a %d'|" % (n, n, 30 + n))
            lines.append("DP1|%d|%d|dp%d.wav|0|0|" % (n, n, n))
    return crlf(lines)


# Dive-log texts and CSV logbooks -------------------------------------------------------------------------------

def smarttrak_text(samples):
    """One SmartTrak dive exported as text, a sample every 2 seconds."""
    lines = ["Tempo d'immersione,m,\u00b0C"]
    for t in range(samples):
        d = depth_at(t, samples, 32.5)
        seconds = 2 * t
        row = "%5d:%02d,%4d,%02d" % (seconds // 60, seconds % 60, int(d), int(round((d % 1) * 100)) % 100)
        if t % 15 == 0:
            row += ",  %2d,%d,       Aria 15 lt" % (24 - int(d) // 5, t % 10)
        lines.append(row)
    return crlf(lines)


def logbook_csv(dives, rows):
    """A computer's CSV logbook: a column a dive, a row a field, then the profile's rows."""
    cols = range(dives)
    lines = [
        "Product," + ",".join("DC1" for _ in cols),
        "Dive No.," + ",".join(str(7 + i) for i in cols),
        "Date," + ",".join("%02d/%02d/2010" % (3 + i // 28, 1 + i % 28) for i in cols),
        "Altitude Rank," + ",".join(str(i % 4) for i in cols),
        "Max. Depth(m)," + ",".join("%.1f" % (12 + (i * 7) % 30) for i in cols),
        "Temparature(C)," + ",".join("%.1f" % (14 + i % 6) for i in cols),
        "Entry," + ",".join("%02d:%02d" % (8 + i % 10, (i * 13) % 60) for i in cols),
        "Surface Interval," + ",".join("01:%02d" % (i % 60) for i in cols),
        "Sampling," + ",".join("20" for _ in cols),
        "FO2(%)," + ",".join("21" if i % 3 else "" for i in cols),
        "FO2Mix1(%)," + ",".join("" if i % 3 else "32" for i in cols),
    ]
    # The samples under water only: the reader refuses a dive with a profile value 0.0, so a profile that reached
    # the surface (as depth_at's last sample does) would make every dive of the seed refused.
    for r in range(1, rows + 1):
        lines.append("Profile %d," % r + ",".join("%.1f" % depth_at(r, rows + 2, 12 + (i * 7) % 30) for i in cols))
    return ("\n".join(lines) + "\n").encode("cp1252")


# Dive computers' own files ------------------------------------------------------------------------------------

def memory_log(dives, samples):
    """A memory log: the header, then each dive's record behind the marker pair, 2-byte samples."""
    marker = b"\xa5\x5a"
    out = bytearray(struct.pack("<hhhhhh", 0, 0, 0, dives, 0, 0))
    for n in range(dives):
        out += marker + struct.pack("<hhh", 100 + n // 3, 7, 480 + 120 * (n % 3))
        for t in range(samples):
            word = int(depth_at(t, samples, 30 + n % 10) * 10) & 0x3FF
            out += struct.pack("<H", word | (t % 4) << 10)
    out += b"\x00\x00"
    return bytes(out)


def csv_export_list(dives):
    return crlf(['%d,"Dive %d","2016-%02d-%02d","%02d:30:00",1,%d,%d'
                 % (n, n, 1 + n // 28 % 12, 1 + n % 28, 8 + n % 10, n, 1800 + 60 * (n % 40)) for n in range(1, dives + 1)])


def csv_export_profile(dives, segments):
    lines = []
    for n in range(1, dives + 1):
        for s in range(1, segments + 1):
            lines.append("%d,%d,%.2f,%d" % (n, s, depth_at(s, segments, 12 + (n * 7) % 30), s % 3))
    return crlf(lines)


# XML dive files ------------------------------------------------------------------------------------------------

def mares_logbook(dives, samples):
    lines = ['<?xml version="1.0" encoding="ISO-8859-1"?>', "<LOGBOOK>"]
    for n in range(1, dives + 1):
        hexes = "".join("%04X%04X" % (int(depth_at(t, samples, 25) * 100), 180 + t % 40) for t in range(samples))
        sample = "\r\n".join(hexes[i:i + 80] for i in range(0, len(hexes), 80))
        lines += ["<DIVE>", "<DIVE_ID>%d</DIVE_ID>" % n,
                  "<DATETIME>2010-06-%02dT%02d:30:00</DATETIME>" % (1 + n // 3 % 28, 8 + 2 * (n % 3)),
                  "<LOCATION>Scoglio %d</LOCATION>" % n, "<POINT>Secca</POINT>",
                  "<TM_DIVE_MM>%d</TM_DIVE_MM>" % (samples // 3), "<PROF_MAX>25.37</PROF_MAX>",
                  "<TEMP_MIN>14</TEMP_MIN>", "<MIX_NITROX>21</MIX_NITROX>", "<PPO2>1.45</PPO2>"]
        lines += ["<TISSUE_%d>79</TISSUE_%d>" % (k, k) for k in range(1, 11)]
        lines += ["<AUTOZERO>1013</AUTOZERO>", "<START_TANK_PRESSURE>200</START_TANK_PRESSURE>",
                  "<STOP_TANK_PRESSURE>50.5</STOP_TANK_PRESSURE>", "<SAMPLE>" + sample + "</SAMPLE>",
                  "<IS_SIMUL>0</IS_SIMUL>", "</DIVE>"]
    lines.append("</LOGBOOK>")
    return crlf(lines)


def smartpro_logbook(dives):
    lines = ['<?xml version="1.0" standalone="yes"?>', "<Logbook>"]
    for n in range(1, dives + 1):
        day = "2012-%02d-%02d" % (1 + n // 28 % 12, 1 + n % 28)
        lines += ["<Dives>", "<Idx>%d</Idx>" % n, "<DiveNumber>%d</DiveNumber>" % (40 + n),
                  "<Date>%sT00:00:00</Date>" % day, "<Immersion>%sT10:35:20</Immersion>" % day,
                  "<Intvl>1899-12-30T01:50:00</Intvl>", "<DiveTime>1899-12-30T00:45:00</DiveTime>",
                  "<OutTime>%sT11:20:00</OutTime>" % day, "<MaxDepth>%.2f</MaxDepth>" % (12 + n % 30),
                  "<Weight>4</Weight>", "<O2Fraction>32</O2Fraction>", "<PStart>199.9</PStart>", "<PEnd>60</PEnd>",
                  "<MinWaterTemperature>18,25</MinWaterTemperature>",
                  "<Profile>" + "".join("%03d" % (t % 400) for t in range(500)) + "</Profile>",
                  "<AltitudeIdx>1</AltitudeIdx>", "<Tank1Idx>21</Tank1Idx>", "<TrakID>T-%d</TrakID>" % n,
                  "</Dives>"]
    lines.append("</Logbook>")
    return crlf(lines)


def zevivaz_xml(dives, samples):
    lines = ['<?xml version="1.0" encoding="UTF-8" ?>', "<dataroot>"]
    for n in range(1, dives + 1):
        values = "".join("%5d" % int(depth_at(t, samples, 30) * 100 + 1000) for t in range(samples))
        mixes = "".join("%3d" % (1 + (t > samples // 2)) for t in range(samples))
        lines += ["<ZeviVaz>", "<Interval_between_samplings_seconds>20</Interval_between_samplings_seconds>",
                  "<Number_of_samplings>%d</Number_of_samplings>" % samples,
                  "<Percentage_in_volume_of_inert_gas>79.00</Percentage_in_volume_of_inert_gas>",
                  "<Values_of_the_samplings_of_sensor_immersion_pressure>%s"
                  "</Values_of_the_samplings_of_sensor_immersion_pressure>" % values,
                  "<Date_and_hour>2015-03-%02d 10-30-00</Date_and_hour>" % (1 + n % 28),
                  "<Name_of_the_gas_mixture>Nitrox &amp; air</Name_of_the_gas_mixture>",
                  "<Latitude_and_longitude>Lat 44 10 20.00 N-Lon  9 30 40.00 E</Latitude_and_longitude>",
                  "<Running_number_of_the_gas_mixture>%s</Running_number_of_the_gas_mixture>" % mixes,
                  "<Initial_Value0> 0,75000</Initial_Value0>", "</ZeviVaz>"]
    lines.append("</dataroot>")
    return ("\n".join(lines) + "\n").encode("utf-8")


def strokes_xml(strokes):
    lines = ['<?xml version="1.0" encoding="UTF-8" ?>', "<dataroot>"]
    for n in range(1, strokes + 1):
        lines += ["<Stroke_of_the_dive>", "<n>%d</n>" % n, "<Speed_mt_min>%d</Speed_mt_min>" % ((n % 3) - 1),
                  "<Time_minutes>1</Time_minutes>", "<Depth_meters>%d</Depth_meters>" % (5 + n % 35),
                  "<Gas_breathed>%s</Gas_breathed>" % ("Nitrox &amp; 32" if n % 5 == 0 else ""),
                  "<Description>Stroke %d</Description>" % n, "</Stroke_of_the_dive>"]
    lines.append("</dataroot>")
    return ("\n".join(lines) + "\n").encode("utf-8")


# The species archive ------------------------------------------------------------------------------------------

def organism_archive(records, shipped):
    """An organism archive of `records` records in the layout the program writes, made from the shipped archive's
    records in turn, each species numbered so that no two are the same: the table holds 1,200 records, so 1,201
    reaches the record that is left out."""
    head, _, body = shipped.partition(b"<Organism>\r\n")
    taken = [b"<Organism>\r\n" + r for r in body.split(b"<Organism>\r\n")]
    taken[-1] = taken[-1].split(b"</dataroot>")[0]
    out = bytearray(head)
    for n in range(records):
        out += taken[n % len(taken)].replace(b"</species>", b" %d</species>" % n, 1)
    out += b"</dataroot>\r\n"
    return bytes(out)


# The seeds -----------------------------------------------------------------------------------------------------

def seeds(corpus):
    big = dl7_download(50, 900)            # some 700 KB: a season's download
    small = dl7_download(10, 450, interval=8)           # some 70 KB
    zxu = dl7_download(20, 900, level=1, interval=4)
    logbook = logbook_csv(50, 900)
    yield "dl7", "download-50-dives", b"\x13" + big
    yield "dl7", "download-10-dives", b"\x00" + small
    yield "dl7", "download-level1", b"\x0b" + zxu
    yield "dl7rewrite", "download-50-dives", b"\x02" + dl7_download(50, 900, doppler=True)
    yield "dl7append", "download-10-dives", small
    yield "divelogimport", "download-50-dives.zxl", b"\x0a" + big
    yield "divelogimport", "download-level1.zxu", b"\x0b" + zxu
    yield "divelogimport", "smarttrak-2-hours.txt", b"\x00" + smarttrak_text(3600)
    yield "divelogimport", "logbook-50-dives.csv", b"\x01" + logbook
    yield "divelogreading", "named-logbook-50-dives", b"\x00/home/diver/SmartTrak 2021-07-14 09-30-00.txt\x00" + logbook
    yield "logbookcsv", "logbook-50-dives", logbook
    with open(os.path.join(os.path.dirname(os.path.dirname(corpus)), "data", "Organism.xml"), "rb") as f:
        shipped = f.read()
    yield "organismarchive", "archive-1201-records", organism_archive(1201, shipped)
    # The same count at the least length, where a mutation adds or removes a record at the capacity cheaply.
    yield "organismarchive", "bare-1201-records", b"x\ny\n" + b"<Organism>\n" * 1201
    yield "memorylog", "memory-40-dives", memory_log(40, 800)
    yield "csvexport", "dive-list-500", b"\x50" + csv_export_list(500)
    yield "csvexport", "profile-100-dives", b"\x50" + csv_export_profile(100, 400)
    yield "xmldialects", "mares-60-dives", b"\x09" + mares_logbook(60, 1200)
    yield "xmldialects", "smartpro-300-dives", b"\x10" + smartpro_logbook(300)
    yield "xmldive", "zevivaz-50-dives", zevivaz_xml(50, 361)
    yield "xmldive", "strokes-400", strokes_xml(400)
    # A whole record of each layout, as the profile document's reader takes it (the first byte keeps the rest
    # as it is): the opening harness's seeds behind its own two leading bytes.
    for name in ("air-square-18m-50min", "nitrox32-middle-layout", "air-square-older-layout"):
        with open(os.path.join(corpus, "gfscompute", name), "rb") as f:
            yield "gfs", name, b"\x03" + f.read()[2:]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: large_seeds.py OUT_FOLDER")
    out = sys.argv[1]
    corpus = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
    for harness, name, data in seeds(corpus):
        folder = os.path.join(out, harness)
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name)
        try:
            with open(path, "rb") as f:
                if f.read() == data:
                    continue
        except FileNotFoundError:
            pass
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.replace(path + ".tmp", path)


if __name__ == "__main__":
    main()
