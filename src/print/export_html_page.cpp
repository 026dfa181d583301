// The HTML page's style sheet and script: see export_html_page.h.
#include "print/export_html_page.h"

// The picture keeps its own size (a cell is 9.6 x 19.2 CSS pixels) and
// scrolls inside its frame rather than being shrunk to fit, so that boxes
// stay readable and the overlays stay on their cells. Marks are fills and
// outlines of a colour that also reads in print.
const char* const kHtmlPageStyle = R"css(
body { font-family: system-ui, sans-serif; margin: 1em; color: #000; background: #fff; }
h1 { font-size: 1.3em; margin: 0 0 .5em; }
h2 { font-size: 1.1em; margin: 1em 0 .3em; }
.search label { margin-right: .5em; }
.search input { font-size: 1em; padding: .2em .4em; min-width: 16em; }
#status { min-height: 1.3em; margin: .3em 0; }
#picture, .picture { overflow: auto; max-height: 75vh; border: 1px solid #bbb; }
#picture svg, .picture svg { display: block; }
section.chart { margin: 1em 0; }
section.chart .from { margin: .2em 0 .4em; }
rect.box { fill: transparent; stroke: none; pointer-events: all; cursor: pointer; }
rect.goes-on { fill: #1565c0; fill-opacity: .1; stroke: none; pointer-events: all; cursor: pointer; }
a:focus rect.goes-on, a:hover rect.goes-on { fill-opacity: .25; stroke: #0d47a1; stroke-width: 1; }
.tree .goes-on { margin-left: .5em; }
rect.box.hit { fill: #ffb300; fill-opacity: .4; }
rect.box.current { stroke: #0d47a1; stroke-width: 2; }
.tree, .tree ul { list-style: none; margin: 0; padding-left: 1.4em; }
.tree { padding-left: 0; }
.tree li { margin: .15em 0; }
.tree .leaf { margin-left: 1.1em; }
.tree .label { padding: 0 .2em; }
.tree .label.hit { background: #ffe082; }
.tree .label.current { outline: 2px solid #0d47a1; }
.tree .none { font-style: italic; }
)css";

// Written for any browser of the last years, without modules or fetches.
// Nothing here takes text as markup: words are read with textContent and
// written back the same way.
const char* const kHtmlPageScript = R"js(
(function () {
  'use strict';
  const input = document.getElementById('find');
  const status = document.getElementById('status');
  const report = document.getElementById('report');
  const rects = Array.from(document.querySelectorAll('rect.box'));
  const number = (rect) => rect.id.slice('box-'.length);
  // A box shown by another box's item (the head of a chart of a set) says which.
  const item = (rect) => document.getElementById(rect.getAttribute('data-item') || 'item-' + number(rect));
  const label = (rect) => item(rect).querySelector('.label');
  const lines = (rect) => Array.from(label(rect).querySelectorAll('.line'), (line) => line.textContent);

  function openAbove(element) {
    for (let e = element.parentElement; e; e = e.parentElement)
      if (e.tagName === 'DETAILS') e.open = true;
  }

  // Each box where it lies in its own picture, and the section of its chart
  // on the page of a set ("" on the page of one chart).
  function writeReport(query, hits) {
    report.textContent = JSON.stringify({
      query: query,
      found: hits.length,
      status: status.textContent,
      highlighted: hits.map((rect) => lines(rect).join('/')),
      boxes: rects.map((rect) => {
        const origin = rect.ownerSVGElement.getBoundingClientRect();
        const r = rect.getBoundingClientRect();
        const section = rect.closest('section');
        return {
          label: lines(rect).join('/'),
          chart: section ? section.id : '',
          box: rect.classList.contains('hit'),
          item: label(rect).classList.contains('hit'),
          x: r.left - origin.left, y: r.top - origin.top, width: r.width, height: r.height,
        };
      }),
    });
  }

  function search(query) {
    const wanted = query.trim().toLowerCase();
    const hits = [];
    // Unmarked first: two boxes may share one item.
    for (const rect of rects) {
      rect.classList.remove('hit');
      label(rect).classList.remove('hit');
    }
    for (const rect of rects) {
      if (wanted === '' || !lines(rect).join(' ').toLowerCase().includes(wanted)) continue;
      rect.classList.add('hit');
      label(rect).classList.add('hit');
      hits.push(rect);
      openAbove(item(rect));
    }
    if (wanted === '') status.textContent = '';
    else if (hits.length === 0) status.textContent = 'No box found';
    else status.textContent = hits.length + (hits.length === 1 ? ' box found' : ' boxes found');
    if (hits.length > 0) hits[0].scrollIntoView({ block: 'center', inline: 'center' });
    writeReport(query, hits);
  }

  // #find=WORDS, as encodeURIComponent writes them; anything else is left alone.
  function searchFromAddress() {
    const found = /^#find=(.*)$/s.exec(location.hash);
    if (!found) return false;
    let query;
    try {
      query = decodeURIComponent(found[1].replace(/\+/g, ' '));
    } catch (malformed) {
      return false;
    }
    input.value = query;
    search(query);
    return true;
  }

  // A box and its list item are marked together while either has the focus.
  function mark(rect, on) {
    rect.classList.toggle('current', on);
    label(rect).classList.toggle('current', on);
  }

  for (const rect of rects) {
    const focusable = label(rect).closest('summary') || label(rect);
    focusable.addEventListener('focus', () => mark(rect, true));
    focusable.addEventListener('blur', () => mark(rect, false));
    rect.addEventListener('mouseenter', () => mark(rect, true));
    rect.addEventListener('mouseleave', () => mark(rect, false));
    rect.addEventListener('click', () => {
      openAbove(item(rect));
      focusable.focus();
    });
  }

  input.addEventListener('input', () => {
    search(input.value);
    try {
      const address = location.pathname + location.search;
      history.replaceState(null, '', input.value === '' ? address : '#find=' + encodeURIComponent(input.value));
    } catch (refused) {
      // Some browsers keep file: addresses as they are; the search still works.
    }
  });
  window.addEventListener('hashchange', searchFromAddress);
  if (!searchFromAddress()) writeReport('', []);
})();
)js";
