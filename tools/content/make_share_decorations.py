#!/usr/bin/python3
"""Writes the share picture's decorations under content/Social/Sharing: PNG files that the share composer reads as
they are, a general set and the set of one event. Run again after changing a drawing here."""

import subprocess
import sys
import tempfile
from pathlib import Path

FONT = "font-family='Lato' font-weight='900'"
SHADOW = """<filter id='s' x='-10%' y='-10%' width='120%' height='130%'>
  <feGaussianBlur in='SourceAlpha' stdDeviation='4'/><feOffset dy='4' result='b'/>
  <feComponentTransfer><feFuncA type='linear' slope='0.45'/></feComponentTransfer>
  <feMerge><feMergeNode/><feMergeNode in='SourceGraphic'/></feMerge></filter>"""


def svg(width, height, body, defs=""):
    return (f"<svg xmlns='http://www.w3.org/2000/svg' width='{width}' height='{height}'>"
            f"<defs>{SHADOW}{defs}</defs>{body}</svg>")


def frame(rim_top, rim_bottom, paper):
    """A polaroid 320 x 400: ivory paper in a gold rim; the crop hangs 10 below its top."""
    defs = (f"<linearGradient id='rim' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='{rim_top}'/>"
            f"<stop offset='1' stop-color='{rim_bottom}'/></linearGradient>")
    return svg(320, 400, f"""
      <rect x='0' y='0' width='320' height='400' rx='18' fill='url(#rim)'/>
      <rect x='5' y='5' width='310' height='390' rx='14' fill='{paper}'/>""",
               defs)


def caption(text):
    return svg(300, 96, f"""
      <text x='150' y='62' text-anchor='middle' {FONT} font-size='34' fill='#1c2247'>{text}</text>""")


def background(top, bottom, accent):
    defs = (f"<linearGradient id='felt' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='{top}'/>"
            f"<stop offset='1' stop-color='{bottom}'/></linearGradient>")
    tiles = "".join(
        f"<g transform='translate({x} {y}) rotate({r})' opacity='0.18'><rect width='44' height='86' rx='8' "
        f"fill='#fffdf6'/><line x1='4' y1='43' x2='40' y2='43' stroke='#1c2247' stroke-width='3'/>"
        f"<circle cx='22' cy='21' r='5' fill='#1c2247'/><circle cx='22' cy='65' r='5' fill='#1c2247'/></g>"
        for x, y, r in [(30, 40, -18), (380, 90, 22), (40, 700, 14), (370, 660, -25), (200, 760, 8)])
    return svg(460, 819, f"""
      <rect width='460' height='819' fill='url(#felt)'/>
      <rect x='10' y='10' width='440' height='799' rx='30' fill='none' stroke='{accent}' stroke-width='6'/>{tiles}""",
               defs)


def ribbon(text, light, dark):
    defs = (f"<linearGradient id='rb' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='{light}'/>"
            f"<stop offset='1' stop-color='{dark}'/></linearGradient>")
    return svg(420, 110, f"""
      <path d='M10 34 L60 34 L60 92 L10 92 L34 63 Z' fill='#a8283a'/>
      <path d='M410 34 L360 34 L360 92 L410 92 L386 63 Z' fill='#a8283a'/>
      <rect x='40' y='14' width='340' height='76' rx='20' fill='url(#rb)' filter='url(#s)'/>
      <rect x='54' y='20' width='312' height='20' rx='10' fill='#ffffff' opacity='0.25'/>
      <text x='210' y='66' text-anchor='middle' {FONT} font-size='36' fill='#ffffff' stroke='#8f1f2e'
            stroke-width='5' paint-order='stroke'>{text}</text>""", defs)


def button(text, light, dark, lip, arrow=False):
    defs = (f"<linearGradient id='bt' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='{light}'/>"
            f"<stop offset='1' stop-color='{dark}'/></linearGradient>")
    mark = ("<path d='M330 33 L342 21 L354 33' fill='none' stroke='#ffffff' stroke-width='6' "
            "stroke-linecap='round' stroke-linejoin='round'/>" if arrow else "")
    return svg(380, 56, f"""
      <rect x='10' y='8' width='360' height='46' rx='18' fill='{lip}'/>
      <rect x='10' y='4' width='360' height='44' rx='18' fill='url(#bt)'/>
      <rect x='26' y='7' width='328' height='12' rx='6' fill='#ffffff' opacity='0.3'/>
      <text x='{176 if arrow else 190}' y='36' text-anchor='middle' {FONT} font-size='24' fill='#ffffff'
            stroke='{lip}' stroke-width='5' paint-order='stroke'>{text}</text>{mark}""", defs)


def logo():
    tile = ("<rect x='0' y='0' width='56' height='104' rx='12' fill='#fffdf6' stroke='#efe4cc' stroke-width='4'/>"
            "<line x1='6' y1='52' x2='50' y2='52' stroke='#1c2247' stroke-width='4'/>"
            "<circle cx='28' cy='26' r='7' fill='#1c2247'/><circle cx='16' cy='72' r='6' fill='#1c2247'/>"
            "<circle cx='40' cy='86' r='6' fill='#1c2247'/>")
    return svg(300, 120, f"""
      <g transform='translate(30 14) scale(0.85) rotate(-8 28 52)' filter='url(#s)'>{tile}</g>
      <text x='182' y='78' text-anchor='middle' {FONT} font-size='44' fill='#ffe27a' stroke='#1a2050'
            stroke-width='8' paint-order='stroke'>ZUVIVA</text>""")


DECORATIONS = {
    "General/Frame/FrameImage/polaroid.png": frame("#ffe27a", "#f5a623", "#fffdf6"),
    "General/Frame/FrameTexts/what_a_match.png": caption("WHAT A MATCH!"),
    "General/Background/felt.png": background("#1f9a86", "#0a433f", "#ffe27a"),
    "General/TopAssets/big_win.png": ribbon("BIG WIN!", "#ff7d6b", "#d93f4c"),
    "General/BottomAssets/play_now.png": button("PLAY ZUVIVA", "#7be05a", "#2fa83c", "#1f7a2c"),
    "General/BottomSwipeAssets/swipe_up.png": button("SWIPE UP TO PLAY", "#5cc2ff", "#2479d8", "#1a5aa8", True),
    "General/GameLogo/zuviva.png": logo(),
    "HarvestCup/Frame/FrameImage/harvest_polaroid.png": frame("#ffb86b", "#d2691e", "#fff6e6"),
    "HarvestCup/Background/harvest_felt.png": background("#8a5a2b", "#3b2412", "#ffb86b"),
    "HarvestCup/TopAssets/harvest_champion.png": ribbon("HARVEST CUP", "#ffb86b", "#d2691e"),
}


def main():
    root = Path(__file__).resolve().parents[2] / "content" / "Social" / "Sharing"
    with tempfile.TemporaryDirectory() as scratch:
        for name, drawing in DECORATIONS.items():
            source = Path(scratch) / "drawing.svg"
            source.write_text(drawing)
            target = root / name
            target.parent.mkdir(parents=True, exist_ok=True)
            subprocess.run(["rsvg-convert", "-o", str(target), str(source)], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
