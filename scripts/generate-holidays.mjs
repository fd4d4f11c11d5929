// Writes one public holiday file per country into ../holidays from the
// date-holidays package: public holidays only, this year and the ten after it.
//
//   npm ci && node generate-holidays.mjs [first year]
import Holidays from 'date-holidays';
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const outDir = join(here, '..', 'holidays');
const firstYear = Number(process.argv[2] ?? new Date().getFullYear());
const lastYear = firstYear + 10;
const version = JSON.parse(readFileSync(join(here, 'node_modules', 'date-holidays', 'package.json'), 'utf8')).version;

if (!Number.isInteger(firstYear) || firstYear < 1900 || firstYear > 2900) {
  console.error(`not a year: ${process.argv[2]}`);
  process.exit(1);
}

const regionNames = new Intl.DisplayNames(['en'], { type: 'region' });
const dayMs = 24 * 60 * 60 * 1000;

// A field is quoted when it holds the delimiter, a quote or outer spaces.
function field(text) {
  return /[",\r\n]|^\s|\s$/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

// Header lines carry exactly one delimiter each, so the reader finds it in the first pass.
function headerText(text) {
  return text.replace(/[,"\r\n]/g, ' ').trim();
}

function fileName(country) {
  return `${country.replace(/[\/\\:*?"<>|]/g, '-')}.phf`;
}

function holidayLines(code) {
  const calendar = new Holidays(code, { languages: ['en'] });
  const seen = new Set();
  const days = [];
  for (let year = firstYear; year <= lastYear; ++year) {
    for (const holiday of calendar.getHolidays(year) || []) {
      if (holiday.type !== 'public')
        continue;
      // "YYYY-MM-DD hh:mm:ss" in the country's own time; a holiday of several days lists each.
      const [y, m, d] = holiday.date.slice(0, 10).split('-').map(Number);
      const length = Math.max(1, Math.round((holiday.end - holiday.start) / dayMs));
      for (let i = 0; i < length; ++i) {
        const day = new Date(Date.UTC(y, m - 1, d + i));
        if (day.getUTCFullYear() > lastYear)
          continue;
        const key = `${day.toISOString().slice(0, 10)} ${holiday.name}`;
        if (seen.has(key))
          continue;
        seen.add(key);
        days.push({ day, name: holiday.name.trim() });
      }
    }
  }
  days.sort((a, b) => a.day - b.day);
  return days.map(({ day, name }) =>
    [day.getUTCDate(), day.getUTCMonth() + 1, day.getUTCFullYear(), field(name)].join(','));
}

mkdirSync(outDir, { recursive: true });
for (const old of readdirSync(outDir).filter((name) => name.endsWith('.phf')))
  rmSync(join(outDir, old));

let written = 0;
for (const code of Object.keys(new Holidays().getCountries('en'))) {
  const country = headerText(regionNames.of(code) || new Holidays().getCountries('en')[code]);
  const lines = holidayLines(code);
  if (lines.length === 0) {
    console.warn(`${country}: no public holidays, no file`);
    continue;
  }
  const header = [
    `Morvane Public Holiday File,${country}`,
    `Years,${firstYear} to ${lastYear}`,
    `Source,date-holidays ${version} (public holidays only)`,
  ];
  writeFileSync(join(outDir, fileName(country)), [...header, ...lines].join('\n') + '\n', 'utf8');
  ++written;
}
console.log(`${written} files for ${firstYear} to ${lastYear} in ${outDir}`);
