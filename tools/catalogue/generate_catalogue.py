#!/usr/bin/env python3
"""Writes the preset catalogue into Brisvale.bundle/functionFolder/ from the
table below: pf.dat and pf_ch.dat, one folder per category and one profile
(.pf) per preset, with CR LF line ends. The icons are drawn at build time by
tools/artgen from these profiles. Run it after changing the table and commit
the result:  python3 tools/catalogue/generate_catalogue.py
"""
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "Brisvale.bundle", "functionFolder"))

SIZES_SD = "640x360,854x480,1280x720"
SIZES = "640x360,854x480,1280x720,1920x1080"
SIZES_4K = "640x360,854x480,1280x720,1920x1080,2560x1440,3840x2160"
RATES = "23.976,24,25,29.97,30,50,60"
VBITS = "800,1200,1500,2000,2500,3000,4000,6000,8000,12000"
ABITS = "64,96,128,160,192,256,320"
SAMPLES = "22050,32000,44100,48000"


def video(vcodec, vcodecs, acodec, acodecs, ext, s="0", sizes=SIZES, b="4000", vbits=VBITS,
          ab="192", abits=ABITS, ar="44100", samples=SAMPLES, ac="2", channels="1,2", r="0", rates=RATES):
    return [
        ("Parameter", None),
        ("vcodec", f"{vcodec}, {{{vcodecs}}}"),
        # "Custom" ends every frame-size list: it lets the user type a size of their own.
        ("s", f"{s}, {{{sizes},Custom}}"),
        ("r", f"{r}, {{{rates}}}"),
        ("b", f"{b}, {{{vbits}}}"),
        ("acodec", f"{acodec}, {{{acodecs}}}"),
        ("ac", f"{ac}, {{{channels}}}"),
        ("ar", f"{ar}, {{{samples}}}"),
        ("ab", f"{ab}, {{{abits}}}"),
        ("Main", None),
        ("ExtName", ext),
    ]


def audio(acodec, acodecs, ext, ab="192", abits=ABITS, ar="44100", samples=SAMPLES, ac="2", channels="1,2"):
    lines = [("Parameter", None), ("acodec", f"{acodec}, {{{acodecs}}}"), ("ac", f"{ac}, {{{channels}}}"),
             ("ar", f"{ar}, {{{samples}}}")]
    if ab is not None:
        lines.append(("ab", f"{ab}, {{{abits}}}"))
    lines += [("Main", None), ("ExtName", ext)]
    return lines


# (English category, Chinese category, [(English name, Chinese name, profile)])
CATALOGUE = [
    ("Video", "视频", [
        ("mp4(H.264)", "mp4(H.264)", video("h264", "h264,hevc,mpeg4", "aac", "aac,mp3,ac3", "mp4")),
        ("mkv(HEVC)", "mkv(HEVC)", video("hevc", "hevc,h264,vp9,mpeg4", "aac", "aac,mp3,opus,vorbis,flac,ac3", "mkv",
                                         b="2500", channels="1,2,6")),
        ("mkv(H.264)", "mkv(H.264)", video("h264", "h264,hevc,vp9,mpeg4", "aac", "aac,mp3,opus,vorbis,flac,ac3", "mkv",
                                           channels="1,2,6")),
        ("mp4(HEVC)", "mp4(HEVC)", video("hevc", "hevc,h264,mpeg4", "aac", "aac,mp3,ac3", "mp4", b="2500")),
        ("mov(H.264)", "mov(H.264)", video("h264", "h264,hevc,mpeg4,mjpeg", "aac", "aac,alac,pcm_s16le", "mov")),
        ("webm(VP9)", "webm(VP9)", video("vp9", "vp9,vp8", "opus", "opus,vorbis", "webm", b="2000", ar="48000",
                                         samples="48000", ab="128")),
        ("webm(VP8)", "webm(VP8)", video("vp8", "vp8,vp9", "vorbis", "vorbis,opus", "webm", b="2000", ar="48000",
                                         samples="44100,48000", ab="128")),
        ("avi(MPEG-4)", "avi(MPEG-4)", video("mpeg4", "mpeg4,h264,mjpeg", "mp3", "mp3,ac3,pcm_s16le", "avi",
                                             b="3000")),
        ("mpg(MPEG-2)", "mpg(MPEG-2)", video("mpeg2video", "mpeg2video,mpeg1video", "mp2", "mp2,mp3,ac3", "mpg",
                                             b="6000", ar="48000", samples="44100,48000", ab="224",
                                             abits="128,192,224,256,320")),
        ("wmv(WMV2)", "wmv(WMV2)", video("wmv2", "wmv2,wmv1", "wmav2", "wmav2", "wmv", b="3000", ab="128")),
        ("ogv(Theora)", "ogv(Theora)", video("theora", "theora", "vorbis", "vorbis", "ogv", b="3000", ab="128")),
        ("flv(FLV1)", "flv(FLV1)", video("flv1", "flv1,h264", "mp3", "mp3,aac", "flv", b="1500", ab="128",
                                         samples="22050,44100")),
        ("3gp(H.264)", "3gp(H.264)", video("h264", "h264", "aac", "aac", "3gp", s="640x360", sizes="176x144,352x288,640x360",
                                           b="800", ab="96", ar="44100", samples="22050,44100")),
    ]),
    ("Audio", "音频", [
        ("mp3", "mp3", audio("mp3", "mp3", "mp3", samples="22050,32000,44100,48000")),
        ("m4a(AAC)", "m4a(AAC)", audio("aac", "aac", "m4a")),
        ("m4a(ALAC)", "m4a(ALAC)", audio("alac", "alac", "m4a", ab=None)),
        ("flac", "flac", audio("flac", "flac", "flac", ab=None, samples="44100,48000,96000")),
        ("wav", "wav", audio("pcm_s16le", "pcm_s16le,pcm_s24le", "wav", ab=None)),
        ("aiff", "aiff", audio("pcm_s16be", "pcm_s16be,pcm_s24be", "aiff", ab=None)),
        ("ogg(Vorbis)", "ogg(Vorbis)", audio("vorbis", "vorbis", "ogg", ab="160")),
        ("opus", "opus", audio("opus", "opus", "opus", ab="128", ar="48000", samples="48000")),
        ("wma", "wma", audio("wmav2", "wmav2", "wma", ab="128")),
        ("ac3", "ac3", audio("ac3", "ac3", "ac3", ab="384", abits="192,256,384,448,640", ar="48000",
                             samples="44100,48000", channels="1,2,6")),
    ]),
    ("Devices", "设备", [
        ("Phone 1080p", "手机 1080p", video("h264", "h264,hevc", "aac", "aac", "mp4", s="1920x1080", b="6000")),
        ("Phone 720p", "手机 720p", video("h264", "h264,hevc", "aac", "aac", "mp4", s="1280x720", b="3000")),
        ("Tablet", "平板电脑", video("h264", "h264,hevc", "aac", "aac", "mp4", s="1920x1080", b="5000")),
        ("TV 1080p", "电视 1080p", video("h264", "h264,hevc", "aac", "aac,ac3", "mp4", s="1920x1080", b="8000",
                                         channels="1,2,6")),
        ("TV 4K", "电视 4K", video("hevc", "hevc,h264", "aac", "aac,ac3", "mkv", s="3840x2160", sizes=SIZES_4K,
                                   b="20000", vbits="8000,12000,20000,30000", channels="1,2,6")),
        ("Game Console", "游戏机", video("h264", "h264", "aac", "aac", "mp4", s="1920x1080", b="8000")),
        ("Portable Player 480p", "便携播放器 480p", video("h264", "h264,mpeg4", "aac", "aac,mp3", "mp4",
                                                      s="854x480", sizes=SIZES_SD, b="1200", ab="128")),
        ("Old Player (AVI)", "旧式播放器 (AVI)", video("mpeg4", "mpeg4", "mp3", "mp3", "avi", s="640x360",
                                                  sizes=SIZES_SD, b="1500", ab="128")),
    ]),
    ("Web", "网络", [
        ("Video Site 1080p", "视频网站 1080p", video("h264", "h264", "aac", "aac", "mp4", s="1920x1080", b="8000",
                                                 r="30", ar="48000", samples="44100,48000")),
        ("Video Site 720p", "视频网站 720p", video("h264", "h264", "aac", "aac", "mp4", s="1280x720", b="5000",
                                               r="30", ar="48000", samples="44100,48000")),
        ("Square 1080x1080", "方形 1080x1080", video("h264", "h264", "aac", "aac", "mp4", s="1080x1080",
                                                   sizes="720x720,1080x1080", b="5000", r="30")),
        ("Vertical 1080x1920", "竖屏 1080x1920", video("h264", "h264", "aac", "aac", "mp4", s="1080x1920",
                                                     sizes="720x1280,1080x1920", b="6000", r="30")),
        ("Web Page (WebM)", "网页 (WebM)", video("vp9", "vp9,vp8", "opus", "opus,vorbis", "webm", s="1280x720",
                                               b="1500", ar="48000", samples="48000", ab="128")),
        ("Email (small)", "邮件 (小文件)", video("h264", "h264", "aac", "aac", "mp4", s="640x360", sizes=SIZES_SD,
                                              b="600", vbits="300,400,600,800", ab="64", abits="48,64,96")),
    ]),
]


def profile_text(lines):
    out = []
    for key, value in lines:
        if value is None:
            out.append(f"[{key}]")
        else:
            out.append(f"{key}={value}")
    return "".join(line + "\r\n" for line in out)


def catalogue_text(column):
    names = [entry[column] for entry in CATALOGUE]
    lines = ["[frmFormat]", f"Count={len(names)}"] + [f"Type{i}={name}" for i, name in enumerate(names, 1)]
    # The presets' order in the picker; folders list in no order of their own.
    lines.append("[Order]")
    lines += [f"{entry[column]}=" + "|".join(preset[column] for preset in entry[2]) for entry in CATALOGUE]
    return "".join(line + "\r\n" for line in lines)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def main():
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    for column, catalogue in ((0, "pf.dat"), (1, "pf_ch.dat")):
        write(os.path.join(OUT, catalogue), catalogue_text(column))
        for entry in CATALOGUE:
            category = entry[column]
            for preset in entry[2]:
                write(os.path.join(OUT, category, preset[column] + ".pf"), profile_text(preset[2]))


if __name__ == "__main__":
    main()
