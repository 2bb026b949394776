# Writes the game's icon (an SVG: a ball between two floppy figures on a pitch) to ${ICON}.
file(WRITE ${ICON} [=[<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
<rect x="8" y="8" width="240" height="240" rx="40" fill="#2f8f3a"/>
<line x1="128" y1="20" x2="128" y2="236" stroke="#e8f5e9" stroke-width="4"/>
<circle cx="128" cy="128" r="34" fill="none" stroke="#e8f5e9" stroke-width="4"/>
<g stroke-linecap="round" stroke-width="12" fill="none">
<path d="M62 70 L66 130 L46 186 M66 130 L92 178 M64 92 L36 110 M64 92 L92 76" stroke="#d63b3b"/>
<path d="M194 70 L190 130 L210 186 M190 130 L164 178 M192 92 L220 110 M192 92 L164 76" stroke="#2f5fd6"/>
</g>
<circle cx="62" cy="54" r="16" fill="#d63b3b"/>
<circle cx="194" cy="54" r="16" fill="#2f5fd6"/>
<circle cx="128" cy="190" r="20" fill="#ffffff" stroke="#222" stroke-width="4"/>
</svg>
]=])
